#include "doubts/doubtlistres.h"

const record::Description<DoubltListRes>& DoubltListRes::fields()
{
    static const auto description = record::describe(
        record::field<&DoubltListRes::id>("id"), record::field<&DoubltListRes::user>("user"),
        record::field<&DoubltListRes::subject>("subject"), record::field<&DoubltListRes::topic>("topic"),
        record::field<&DoubltListRes::message>("message"), record::field<&DoubltListRes::doubtImage>("doubt_image"),
        record::field<&DoubltListRes::doubtAudio>("doubt_audio"),
        record::field<&DoubltListRes::doubtVideo>("doubt_video"), record::field<&DoubltListRes::doubtPdf>("doubt_pdf"),
        record::field<&DoubltListRes::createdAt>("created_at"), record::field<&DoubltListRes::updatedAt>("updated_at"),
        record::field<&DoubltListRes::progress>("progress"));
    return description;
}

const record::Description<ChatDoubltListRes>& ChatDoubltListRes::fields()
{
    static const auto description = record::describe(
        record::field<&ChatDoubltListRes::id>("id"), record::field<&ChatDoubltListRes::user>("user"),
        record::field<&ChatDoubltListRes::role>("role"), record::field<&ChatDoubltListRes::message>("message"),
        record::field<&ChatDoubltListRes::doubtImage>("doubt_image"),
        record::field<&ChatDoubltListRes::doubtAudio>("doubt_audio"),
        record::field<&ChatDoubltListRes::doubtVideo>("doubt_video"),
        record::field<&ChatDoubltListRes::doubtPdf>("doubt_pdf"),
        record::field<&ChatDoubltListRes::progress>("progress"),
        record::field<&ChatDoubltListRes::createdAt>("created_at"));
    return description;
}

const record::Description<DropdownKeyValueRes>& DropdownKeyValueRes::fields()
{
    static const auto description = record::describe(record::field<&DropdownKeyValueRes::id>("id"),
                                                     record::field<&DropdownKeyValueRes::image>("image"),
                                                     record::field<&DropdownKeyValueRes::name>("name"));
    return description;
}
