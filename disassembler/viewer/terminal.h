// What the program needs of a terminal: its size, whether it has colour,
// showing the screen model and reading keys.
#pragma once

#include "keys.h"
#include "screen_model.h"

namespace korv {

class Terminal {
public:
    virtual ~Terminal() = default;
    virtual int Rows() const = 0;
    virtual int Columns() const = 0;
    virtual bool HasColour() const = 0;
    virtual void Show(const ScreenModel& screen) = 0;
    virtual Key ReadKey() = 0;
    // Whether a key was pressed, without waiting; the key is taken. A
    // terminal that cannot tell says no.
    virtual bool KeyPressed() { return false; }
};

}  // namespace korv
