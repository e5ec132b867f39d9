#include "app/collection.h"

namespace vexo {

void add_collection(World& world) { (void)world; }

}  // namespace vexo
