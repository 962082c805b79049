/*
 * Builds a group whose header and footer bands belong to the same report as the group.
 */
#include "report/model/Group.h"

namespace report {

Group::Group(Report* report, QString name, QString breakField)
    : name_(std::move(name))
    , breakField_(std::move(breakField))
    , header_(report, BandKind::GroupHeader)
    , footer_(report, BandKind::GroupFooter)
{
}

} // namespace report
