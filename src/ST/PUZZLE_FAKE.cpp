#include "ST/PUZZLE_FAKE.h"

namespace JST {

PUZZLE_FAKE::PUZZLE_FAKE() : JSPRITE() {}

}  // namespace JST
