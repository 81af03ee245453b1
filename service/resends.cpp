/*
 * Remembers successful replies under a hash of the request, so that a repeat is answered without
 * running its handler again. mutex_ guards replies_, order_ and answering_, while a key in
 * answering_ marks a handler that is running outside the lock.
 */
#include "resends.h"

#include "form.h"

#include <httplib.h>

#include <QCryptographicHash>

namespace {

void addField(QCryptographicHash& hash, const QByteArray& bytes)
{
    // Each field with its length, so that no two different requests run together the same.
    const quint64 size = quint64(bytes.size());
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
    hash.addData(bytes);
}

} // namespace

Resends::Resends(std::chrono::seconds window) : window_(window)
{}

QByteArray Resends::key(const QString& apiPath, const httplib::Request& request, const Form& form)
{
    const std::string type = request.get_header_value("Content-Type");
    // answer() treats an empty key like any other, so the caller has to handle such requests
    // without it.
    if (!request.is_multipart_form_data() || type.find("boundary=") == std::string::npos)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    addField(hash, apiPath.toUtf8());
    addField(hash, QByteArray::fromStdString(request.get_header_value("Authorization")));
    addField(hash, QByteArray::fromStdString(type));
    // The parts as read: the boundary above already tells one request from another.
    for (const FormPart& part : form.parts()) {
        addField(hash, part.name.toUtf8());
        addField(hash, part.fileName.toUtf8());
        addField(hash, part.contentType.toUtf8());
        addField(hash, part.isFile ? part.digest : part.data);
    }
    return hash.result();
}

Reply Resends::answer(const QByteArray& key, const std::function<Reply()>& make)
{
    std::unique_lock lock(mutex_);
    // Waiting copies are woken after a failure too: the first to go on then finds no reply and
    // runs make() itself.
    finished_.wait(lock, [&] { return !answering_.contains(key); });
    forgetOld(Clock::now());
    const auto found = replies_.constFind(key);
    if (found != replies_.constEnd())
        return found->reply;
    answering_.insert(key);
    lock.unlock();
    Reply reply;
    try {
        reply = make();
    } catch (...) {
        lock.lock();
        answering_.remove(key);
        finished_.notify_all();
        throw;
    }
    lock.lock();
    answering_.remove(key);
    if (reply.status) {
        // The window runs from the finished reply, not from the request's arrival. Taking the time
        // under the lock keeps order_ oldest first, which lets forgetOld() stop at the first entry
        // still within the window.
        const Clock::time_point now = Clock::now();
        replies_.insert(key, {now, reply});
        order_.emplace_back(now, key);
    }
    finished_.notify_all();
    return reply;
}

void Resends::forgetOld(Clock::time_point now)
{
    // With a 120-second window, a reply stored at second 10 is dropped from second 130 on.
    while (!order_.empty() && order_.front().first + window_ <= now) {
        const auto found = replies_.constFind(order_.front().second);
        if (found != replies_.constEnd() && found->at == order_.front().first)
            replies_.erase(found);
        order_.pop_front();
    }
}
