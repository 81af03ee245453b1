#pragma once

// The load every course list holder runs: loading, the request, the list (or
// none) and the error text, loaded. Kept in one place so the three holders can
// not drift apart in how they treat a failure.
#include "api/apiclient.h"
#include "kit/jsonreader.h"
#include "kit/navigator.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"

#include <QCoroTask>
#include <optional>

namespace listload {

template <class T> using Parse = QList<T> (*)(const QJsonValue&);

// Shows nothing for an unreadable reply: the page's own error display says
// "Something went wrong." then.
template <class T>
QCoro::Task<> run(ErrorProviderBase* holder, std::optional<QList<T>>* list, RecordModel<T>* model, Form form,
                  QString path, Parse<T> parse, bool clearErrorOnSuccess)
{
    holder->setStatus(Status::loading);
    const ApiResponse response = co_await apiRequest(std::move(form), std::move(path));
    if (response.status) {
        try {
            *list = parse(response.data);
            if (clearErrorOnSuccess)
                holder->setError(QString());
        } catch (const json::ParseError&) {
            list->reset();
        }
    } else {
        list->reset();
        holder->setError(response.messageText());
        Navigator::instance()->showErrorMessage(response.messageText(), 1);
    }
    if (*list)
        model->setRecords(**list);
    else
        model->clear();
    holder->setStatus(Status::loaded);
}

} // namespace listload
