#include "foundation/QuillomarProgData_u.h"

namespace qm {

std::string GetQuillomarFullVerNum() { return std::to_string(QuillomarBuildNumber) + QuillomarVerNumAdd; }

}  // namespace qm
