/*
 * Pairs the grid entry's members with their JSON key names. The selection mark and the two display
 * texts are registered as roles instead of fields.
 */
#include "home/dashboardgridres.h"

const record::Description<DashboardGridRes>& DashboardGridRes::fields()
{
    // Created once, on the first call; later calls return the same object.
    static const record::Description<DashboardGridRes> description{
        record::field<&DashboardGridRes::id>("id"),
        record::field<&DashboardGridRes::name>("name"),
        record::field<&DashboardGridRes::image, record::raw>("image"),
        record::field<&DashboardGridRes::viewType>("view_type"),
        record::field<&DashboardGridRes::display>("display"),
        record::role<&DashboardGridRes::selected>("selected"),
        record::role<&DashboardGridRes::label>("label"),
        record::role<&DashboardGridRes::imageUrl, record::raw>("imageUrl"),
    };
    return description;
}
