#pragma once

#include "api/apiclient.h"
#include "api/wirelog.h"
#include "core/jsonreader.h"

#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

// A request whose data the holder reads into its records. The reading happens
// where the request layer reads the reply, so a large reply (a leaderboard of
// tens of thousands of rows) is read on a pool thread and the window goes on
// answering meanwhile. `parse` must therefore be a plain function of the data:
// it may throw json::ParseError, and touches no holder.
template <class T> struct ApiRead
{
    ApiResponse response;
    // The data read, when the envelope's status was true and the data could
    // be read; none otherwise.
    std::optional<T> value;

    // The service did what was asked, but its data could not be read.
    bool unreadable() const { return response.status && !value; }
};

namespace apiread {

// Hands the data to `parse` and keeps what it made in `value`; a failure to
// read leaves `value` empty and goes to the log.
template <class T>
ApiClient::DataReader reader(std::shared_ptr<std::optional<T>> value, std::function<T(const QJsonValue&)> parse)
{
    return [value = std::move(value), parse = std::move(parse)](const QJsonValue& data) {
        try {
            *value = parse(data);
        } catch (const json::ParseError& e) {
            wirelog::error(QStringLiteral("the reply's data is unreadable: %1").arg(QString::fromUtf8(e.what())));
        }
    };
}

} // namespace apiread

template <class T>
QCoro::Task<ApiRead<T>> apiRead(Form form, QString path, std::function<T(const QJsonValue&)> parse,
                                bool showProgress = true, RepeatedArray* repeated = nullptr)
{
    auto value = std::make_shared<std::optional<T>>();
    ApiResponse response = co_await ApiClient::instance()->request(std::move(form), std::move(path), showProgress,
                                                                   repeated, apiread::reader(value, std::move(parse)));
    co_return ApiRead<T>{std::move(response), std::move(*value)};
}

// What apiRead() makes of a reply body at hand, read the same way but on this
// thread: for a reply taken earlier, as a benchmark or a test has one.
template <class T>
ApiRead<T> readApiReply(int status, const QByteArray& bytes, std::function<T(const QJsonValue&)> parse,
                        RepeatedArray* repeated = nullptr)
{
    auto value = std::make_shared<std::optional<T>>();
    ApiResponse response = ApiClient::readReply(status, bytes, repeated, apiread::reader(value, std::move(parse)));
    return ApiRead<T>{std::move(response), std::move(*value)};
}
