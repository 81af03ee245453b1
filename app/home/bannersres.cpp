/*
 * Pairs the banner's members with their JSON key names in one description, and adds a role for the
 * computed imageUrl.
 */
#include "home/bannersres.h"

const record::Description<BannersRes>& BannersRes::fields()
{
    // A local static: built on the first call and shared by later ones, so the returned reference
    // stays valid afterwards.
    static const record::Description<BannersRes> description{
        record::field<&BannersRes::id>("id"),
        record::field<&BannersRes::title>("title"),
        record::field<&BannersRes::subTitle>("sub_title"),
        record::field<&BannersRes::image, record::raw>("image"),
        record::field<&BannersRes::platform>("platform"),
        record::field<&BannersRes::position>("position"),
        record::field<&BannersRes::linkType>("link_type"),
        record::field<&BannersRes::hyperlink, record::raw>("hyperlink"),
        record::field<&BannersRes::imageType>("image_type"),
        record::field<&BannersRes::course>("course"),
        record::role<&BannersRes::imageUrl, record::raw>("imageUrl"),
    };
    return description;
}
