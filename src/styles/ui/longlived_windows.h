#pragma once
// The windows of this folder that live for the whole run (LongLivedWindow) are made as
// every such window of the program is.
#include "foundation/ui/BasicHelpers_u_windows.h"
