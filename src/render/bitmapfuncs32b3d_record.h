#pragma once
// Recording the spans of one figure: HorLineDrawn's steps with the state it reads on
// every call (the scene window, the row tables, the switches, the depth buffer's
// window) read once per figure instead of once per span. A figure of a dozen rows
// records a dozen spans or more, every one of which went through all of that.
//
// Use one recorder while one figure records, with nothing in between that prepares,
// resizes or switches the bitmap, its buffers or its records; HorLineDrawn (a single
// span) is a recorder used once.
#include <cstdint>

#include "render/scenerows.h"

namespace qm {

struct TSceneSector;

class TSpanRecorder {
public:
    explicit TSpanRecorder(std::uint16_t id);
    // HorLineDrawn(y, begx, lastx, id).
    void Add(int y, int begx, int lastx);

private:
    void WidenSectors(int y, int begx, int lastx);

    std::uint16_t id_;
    bool ident_;       // the identity buffer takes the spans
    bool remember_;    // the drawn-span record takes them
    bool depth_;       // the depth buffer's span record takes them
    bool sectors_;     // the update sectors take them
    int ylo_, yhi_;    // rows that can be recorded: the scene window within the row table
    int xlo_, xhi_;    // the row table's columns
    int dylo_, dyhi_;  // the depth buffer's window
    int dxlo_, dxhi_;
    TRowsView<std::uint32_t> rows_;
    TRowsView<float> depths_;
    // The sector row last widened.
    int secty_ = -1;
    TSceneSector* sectrow_ = nullptr;
    int sectcount_ = 0;
};

}  // namespace qm
