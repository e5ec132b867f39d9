#include "tools/drive/hooks.h"

namespace vexo::drive {

// The shell and the games fill these in; each empty hook makes its command answer an error.
DriverHooks collection_hooks() { return {}; }

}  // namespace vexo::drive
