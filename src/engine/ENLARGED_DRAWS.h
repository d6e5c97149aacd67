#pragma once
// Marks the quads drawn while the object lives as enlarged on purpose (a lens, a pulse, a pop-up):
// the renderer leaves them out of its count of magnified quads. Scopes nest; a null renderer is
// no scope at all.
#include "engine/GRAFIX.h"

namespace VEL {

class ENLARGED_DRAWS {
public:
    explicit ENLARGED_DRAWS(GRAFIX* renderer) : renderer_(renderer) {
        if (renderer_) renderer_->BeginEnlarged();
    }
    ~ENLARGED_DRAWS() {
        if (renderer_) renderer_->EndEnlarged();
    }
    ENLARGED_DRAWS(const ENLARGED_DRAWS&) = delete;
    ENLARGED_DRAWS& operator=(const ENLARGED_DRAWS&) = delete;

private:
    GRAFIX* renderer_;
};

}  // namespace VEL
