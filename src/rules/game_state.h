#pragma once
// The one record of the running game and the slot types it is made of.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using TSlotIndex = std::uint8_t;
using TTileFace = std::uint8_t;

enum TSlotState : std::uint8_t { ssNormal = 0, ssSelected = 1, ssHinted = 2, ssRemoved = 3 };

inline constexpr int SlotCount = 144;
inline constexpr TSlotIndex NoSlot = 144;
inline constexpr int FaceCount = 42;
inline constexpr int UndoPairs = 72;

using TFaceArray = std::array<TTileFace, SlotCount>;

// A length-bounded text: storing a longer value keeps only its first Capacidade characters.
template <std::size_t Capacidade>
class TShortText {
public:
    TShortText() = default;
    TShortText(std::string_view texto) { *this = texto; }
    TShortText& operator=(std::string_view texto)
    {
        valor_.assign(texto.substr(0, Capacidade));
        return *this;
    }
    const std::string& str() const { return valor_; }
    bool empty() const { return valor_.empty(); }
    void clear() { valor_.clear(); }
    friend bool operator==(const TShortText& a, std::string_view b) { return a.valor_ == b; }

private:
    std::string valor_;
};

struct TGameState {
    TFaceArray Faces{};
    std::array<TSlotState, SlotCount> States{};
    std::array<TSlotIndex, 2 * UndoPairs> Undo{};
    TSlotIndex Selected = 0;
    std::uint8_t Moves = 0;
    std::uint8_t Remaining = 0;
    std::int8_t Minutes = 0;
    std::int8_t Seconds = 0;
    std::int8_t HalfTicks = 0;
    TShortText<6> TimeText;
    bool Paused = false;
    bool Unranked = false;
    TShortText<20> FamilyText;
    std::string BasePath;
};

extern TGameState GameState;

// Back to the zero-filled record the process starts with (tests).
void ZeraGameState();
