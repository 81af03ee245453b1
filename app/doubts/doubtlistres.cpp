/*
 * Turns the doubt records into what the pages show and lists, for the record templates, how their
 * members map to the service's names and to QML roles. Attachments arrive either as optional texts
 * or as raw JSON values, and the raw ones pass through one helper that accepts only texts. The
 * descriptions tie both sides together: a field entry names the key in the service's JSON, and a
 * role entry names a value computed by a member function. A new member therefore needs its entry
 * here as well as its declaration.
 */
#include "doubts/doubtlistres.h"

namespace {

// An address counts when it is a text.
QString address(const QJsonValue& value)
{
    // An undefined, null, number or object value gives an empty string, which callers treat as no
    // attachment.
    return value.isString() ? value.toString() : QString();
}

} // namespace

QString DoubltListRes::audioAddress() const
{
    return address(doubtAudio);
}

QString DoubltListRes::progressLabel() const
{
    // Comparing an empty optional with a number is false, so a doubt without progress passes both
    // tests and ends with the empty label, as a value such as 2 does.
    if (progress == 1)
        return QStringLiteral("Resolved");
    if (progress == 0)
        return QStringLiteral("Unresolved");
    return {};
}

QString ChatDoubltListRes::imageAddress() const
{
    // Here the image is a raw JSON value, unlike the optional text of the listed doubt, so it
    // needs the same check as the audio.
    return address(doubtImage);
}

QString ChatDoubltListRes::audioAddress() const
{
    return address(doubtAudio);
}

QString ChatDoubltListRes::pdfAddress() const
{
    return address(doubtPdf);
}

bool ChatDoubltListRes::shown() const
{
    // A video counts only when its value is a text, and it is enough to show the entry although no
    // role hands its address to QML. For example, no message, a null image and an audio text give
    // true, and so does a message of one space, since nothing is trimmed.
    return !messageText().isEmpty() || !imageAddress().isEmpty() || !pdfAddress().isEmpty() || !audioAddress().isEmpty()
        || !address(doubtVideo).isEmpty();
}

// QML sees the texts and addresses of a doubt as plain strings, empty when
// the service sent none: each member that a card shows gives its role through
// the record's own function of the same meaning. (One member per line, so
// the formatter leaves these lists as they are.)
// clang-format off
const record::Description<DoubltListRes>& DoubltListRes::fields()
{
    using R = DoubltListRes;
    // Built once, on the first call, and shared by later ones, so the returned reference stays
    // valid. Names such as "user" occur twice on purpose: the field entry with noRole covers the
    // JSON key, and the role entry further down gives QML the plain string. The video has a field
    // entry but no role.
    static const auto description = record::describe(
        record::field<&R::id>("id"),
        record::field<&R::user, record::noRole>("user"),
        record::field<&R::subject, record::noRole>("subject"),
        record::field<&R::topic>("topic"),
        record::field<&R::message, record::noRole>("message"),
        record::field<&R::doubtImage, record::noRole>("doubt_image"),
        record::field<&R::doubtAudio, record::noRole>("doubt_audio"),
        record::field<&R::doubtVideo, record::noRole>("doubt_video"),
        record::field<&R::doubtPdf, record::noRole>("doubt_pdf"),
        record::field<&R::createdAt, record::noRole>("created_at"),
        record::field<&R::updatedAt>("updated_at"),
        record::field<&R::progress>("progress"),
        record::role<&R::userText>("user"),
        record::role<&R::subjectText>("subject"),
        record::role<&R::messageText>("message"),
        record::role<&R::imageAddress, record::raw>("doubtImage"),
        record::role<&R::audioAddress, record::raw>("doubtAudio"),
        record::role<&R::pdfAddress, record::raw>("doubtPdf"),
        record::role<&R::createdText>("createdAt"),
        record::role<&R::progressLabel>("progressLabel"),
        record::role<&R::hasProgress>("hasProgress"),
        record::role<&R::resolved>("resolved"));
    return description;
}

const record::Description<ChatDoubltListRes>& ChatDoubltListRes::fields()
{
    using R = ChatDoubltListRes;
    // The same pairing as for the listed doubt, with two roles of its own: "shown" tells whether
    // the entry has anything to display, and "student" on which side it stands. The raw "role"
    // text stays available beside it, and progress has no label here.
    static const auto description = record::describe(
        record::field<&R::id>("id"),
        record::field<&R::user, record::noRole>("user"),
        record::field<&R::role>("role"),
        record::field<&R::message, record::noRole>("message"),
        record::field<&R::doubtImage, record::noRole>("doubt_image"),
        record::field<&R::doubtAudio, record::noRole>("doubt_audio"),
        record::field<&R::doubtVideo, record::noRole>("doubt_video"),
        record::field<&R::doubtPdf, record::noRole>("doubt_pdf"),
        record::field<&R::progress>("progress"),
        record::field<&R::createdAt, record::noRole>("created_at"),
        record::role<&R::userText>("user"),
        record::role<&R::messageText>("message"),
        record::role<&R::imageAddress, record::raw>("doubtImage"),
        record::role<&R::audioAddress, record::raw>("doubtAudio"),
        record::role<&R::pdfAddress, record::raw>("doubtPdf"),
        record::role<&R::createdText>("createdAt"),
        record::role<&R::shown>("shown"),
        record::role<&R::student>("student"));
    return description;
}

const record::Description<DropdownKeyValueRes>& DropdownKeyValueRes::fields()
{
    using R = DropdownKeyValueRes;
    // No computed roles are needed: these members have no display function, so a single entry
    // covers both the JSON key and the role.
    static const auto description = record::describe(
        record::field<&R::id>("id"),
        record::field<&R::image, record::raw>("image"),
        record::field<&R::name>("name"));
    return description;
}
// clang-format on
