/*
 * Builds the field description of VideoUrlRes on the first call and returns that same object
 * afterwards.
 */
#include "video/videourlres.h"

const record::Description<VideoUrlRes>& VideoUrlRes::fields()
{
    static const record::Description<VideoUrlRes> description{
        record::field<&VideoUrlRes::url, record::raw>("url"),
        record::field<&VideoUrlRes::quality>("quality"),
    };
    return description;
}
