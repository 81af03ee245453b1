/*
 * Lists the fields and roles of a quality for the record helpers; the description is built on the
 * first call and shared afterwards.
 */
#include "video/videoqualityres.h"

const record::Description<VideoQualityRes>& VideoQualityRes::fields()
{
    static const record::Description<VideoQualityRes> description{
        record::field<&VideoQualityRes::type>("type"),
        record::field<&VideoQualityRes::quality>("quality"),
        record::field<&VideoQualityRes::url, record::raw>("url"),
        record::role<&VideoQualityRes::label>("label"),
        record::role<&VideoQualityRes::stored>("stored"),
    };
    return description;
}
