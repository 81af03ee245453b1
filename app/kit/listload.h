#pragma once

// The load every list holder runs: loading, the request, the list (or
// none) and the failure, loaded. Kept in one place so the list holders can
// not drift apart in how they treat a failure or a late reply.
#include "api/apiread.h"
#include "core/jsonreader.h"
#include "kit/navigator.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"

#include <QCoroTask>
#include <optional>

namespace listload {

template <class T> using Parse = QList<T> (*)(const QJsonValue&);

// A refused load says why in the message bar too, unless its page shows the
// text alone (`barOnRefusal`). An unreadable reply is a failure that leaves the error text as it was: the
// page's own error display says "Something went wrong." when there is none. A reply for an earlier load than
// the holder's latest changes nothing: the user asked for something else since.
template <class T>
QCoro::Task<> run(ErrorProviderBase* holder, std::optional<QList<T>>* list, RecordModel<T>* model, Form form,
                  QString path, Parse<T> parse, bool clearErrorOnSuccess, bool barOnRefusal = true)
{
    const quint64 generation = holder->beginLoad();
    ApiRead<QList<T>> read = co_await apiRead<QList<T>>(std::move(form), std::move(path), parse);
    if (!holder->isLatest(generation))
        co_return;
    const ApiResponse& response = read.response;
    bool failed = false;
    if (response.status) {
        *list = std::move(read.value);
        failed = !*list;
        if (!failed && clearErrorOnSuccess)
            holder->setError(QString());
    } else {
        list->reset();
        failed = true;
        holder->setError(response.messageText());
        if (barOnRefusal)
            Navigator::instance()->showErrorMessage(response.messageText(), 1);
    }
    if (*list)
        model->setRecords(**list);
    else
        model->clear();
    holder->endLoad(failed);
}

} // namespace listload
