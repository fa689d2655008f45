#pragma once
// The fixed arrangement of the 144 slots in five layers.

#include <array>
#include <cstdint>

#include "rules/game_state.h"

struct TBoardLayout {
    std::array<float, SlotCount> X{};          // column, in tile widths
    std::array<float, SlotCount> Y{};          // row, in tile heights
    std::array<std::uint8_t, SlotCount> Layer{};
};

extern TBoardLayout BoardLayout;

void MontaLayout();
