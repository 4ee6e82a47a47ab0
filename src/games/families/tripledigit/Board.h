#pragma once
// The triple-digit board: positions named "Bet_" + digits that take chips by click and by hold
// and show their stake with a highlight and a raised number; the bet book around them (the stake
// cap on the message line, the bet sound, restores by position id); the range arrows that put a
// chip on every position of a row, a column or a hundred block; the tabs that switch the ten
// hundred blocks of triples; and the twinkling stars of the screen.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/families/tripledigit/TripleDigit.h"

namespace Families::TripleDigit {

/// One position, a single object (a board holds 1,110 of them): chips by click and by hold (first
/// after 0.15 s, then every 0.2 s; the release still clicks). Its own label shows its digits, with
/// the stake on a second line under them while it holds one (the number moves up to make room),
/// and its own picture turns to the highlighted cell (`stakedSprite`) while staked. Hovered, it
/// previews the stake the selected chip would make.
class BetAmount : public Common::BetAmount, public eng::PointerHoverHandler {
public:
    /// The common keys, `stakedSprite`, the number label `BetNumber` and the stake label
    /// `totalBetPlaced` (paths below the position; by default its children "Number" and "Stake"),
    /// `moveDistance` and `moveDuration`.
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    void ShowChips(float stake) override;
    void RemoveChips() override;
    /// Staked pictures are set with the stake label.
    void ShowPicture(bool) override {}

    /// The stake `stake` (0: none) on the label and the picture.
    void RefreshVisualState(float stake);
    /// The number label rises by `moveDistance` in `moveDuration` (ease-out) while the position
    /// holds or previews a stake, and returns (ease-in-out) when it shows none.
    void MoveBetNumber();
    void ResetBetNumberPosition();
    /// The stake the selected chip would make (the stake alone for a chip of 0 or less), shown
    /// highlighted while the pointer or an arrow over its range previews it.
    void ShowPreview();
    /// The preview, when the mirror holds the chip (else only "Not enough coins22" is logged) and
    /// the position takes clicks.
    void OnPointerEnter(const eng::PointerEventData& e) override;
    /// The stake again: the engine's hold places nothing once the pointer is off the position.
    void OnPointerExit(const eng::PointerEventData& e) override;
    /// The position's digits (its name without "Bet_").
    const std::string& Digits() const { return m_digits; }

    eng::Handle<eng::Label> BetNumber, totalBetPlaced;
    float moveDistance = 10;
    float moveDuration = 0.1F;

private:
    void Show(float stake, bool highlighted);
    /// Moves the number label to its rest position raised by `rise`, with `ease`.
    void MoveNumberTo(float rise, eng::Ease ease);

    std::string m_normalSprite, m_stakedSprite, m_digits, m_numberPath, m_stakePath;
    eng::Vec2 m_numberRest{};
    bool m_numberRaised = false;
    eng::TweenHandle m_numberTween;
};

/// The bet book of a triple-digit screen: the common book with the bet sound on every chip (none
/// for the chips of an arrow that says so), the cap refusal on the message line, and restores
/// found by position id.
class BetManager : public Common::BetManager {
public:
    using Common::BetManager::BetManager;

    void Start() override;
    void PlaceChip(Common::BetAmount& position) override;
    /// A chip of a range arrow: silent when `silent`.
    void PlaceFromArrow(Common::BetAmount& position, bool silent);
    /// The position of that name among the screen's positions, or nullptr.
    BetAmount* FindPosition(const std::string& name) const;
    /// Every position of the screen, in the screen's order.
    std::vector<BetAmount*> AllPositions() const;

    void PlayButtonClickSound() override;
    void ShowCapReached() override;
    bool RestoresOnto(const Common::BetSpot& spot, const std::string& drawno) const override;

private:
    std::map<std::string, eng::Handle<BetAmount>, std::less<>> m_byName;
    bool m_placing = false;
    bool m_silent = false;
};

/// A range arrow: a click puts one chip on every position of its range (each with its own checks),
/// it lights while every position of the range holds a stake, and it follows the selected hundred
/// block where the screen says so.
/// The lines of an arrow's click, which the games word differently; empty: none.
struct ArrowTexts {
    std::string called{};                               ///< the click starts
    std::string notEnoughCoins = "Not enough coins44";  ///< the chip is above the mirror
    std::string usingTargets{};    ///< the explicit list is used, with its length ({0})
    std::string nullTarget{};      ///< an entry of the list that names no position
    std::string targetsPlaced{};   ///< the entries of the list clicked ({0})
    std::string noButtons = "ArrowBets: UIManager.Instance or m_AllGlowBetableButtons is null!";  ///< error
    std::string badRange = "ArrowBets: 'from' or 'to' is not a valid number!";                    ///< error
    std::string rangeFound{};      ///< the range's ends as numbers ({0}, {1})
    std::string matched{};         ///< a position of the range, with its name ({0})
    std::string rangePlaced{};     ///< the positions of the range clicked ({0})
};

class ArrowBets : public eng::Behaviour, public eng::PointerHoverHandler {
public:
    static constexpr const char* kTypeName = "ArrowBets";
    explicit ArrowBets(ArrowTexts texts = {}) : m_texts(std::move(texts)) {}
    /// `from`, `to`, `IsAllBet`, `IsRangeDynamic`, `rangeDynamicIndex`, `IsBottomDynamic`,
    /// `bottomDynamicIndex`, `skipByUnitDigit`, `isRightTable`, `isAllSound`, `highlightArrow`,
    /// `betAmountTargets` (position paths: when given, the arrow covers them instead of a range).
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The range follows hundred block `index`, then the light is refreshed.
    void SetRangeFromTriplesIndex(int index);
    /// The click: one chip on each position of the range, in ascending order.
    void UpdateBetButtons();
    /// The light: on exactly when the range has positions and each holds a stake.
    void RefreshHighlight();
    /// Every arrow of the screen that is shown refreshes its light.
    static void RefreshAllHighlights();

    void OnPointerEnter(const eng::PointerEventData& e) override;
    void OnPointerExit(const eng::PointerEventData& e) override;

    ArrowRange range;
    bool isRightTable = false;
    bool isAllSound = true;
    eng::Handle<eng::Button> updateButton;
    eng::Handle<eng::SceneObject> highlightArrow;
    std::vector<std::string> betButtons;  ///< the positions the last click reached
    /// The positions covered in place of the range (a row or a column of a chart), in order.
    std::vector<eng::Handle<BetAmount>> betAmountTargets;

private:
    std::vector<BetAmount*> RangePositions() const;
    ArrowTexts m_texts;
    std::string m_highlightPath;
    std::vector<std::string> m_targetPaths;
};

/// The ten hundred-block tabs of the triples table: the selected block's table and highlight
/// are shown, its tab coloured ("#F601A7" for even blocks, "#0009D4" for odd), and the arrows
/// of `arrowBetsArray` follow it.
class TriplesTableController : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "TriplesTableController";
    /// `betButton`, `betTable`, `betHighLights`, `arrowBetsArray` (paths, in block order).
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    /// Selects hundred block `index`; another index logs a warning and changes nothing.
    void OpenBetTable(int index);
    /// Shows block `index` only (tables, highlights, the tab's colour), the arrows untold.
    void EnableDefault(int index);
    /// The tab colour of block `index`.
    static eng::Color TabColour(int index);

    std::vector<eng::Handle<eng::Button>> betButton;
    std::vector<eng::Handle<eng::SceneObject>> betTable, betHighLights;
    std::vector<eng::Handle<ArrowBets>> arrowBetsArray;
    int previousIndex = -1;

private:
    void Select(int index);
    void SetTabAlpha(int index, float alpha);
    std::vector<std::string> m_buttonPaths, m_tablePaths, m_highlightPaths, m_arrowPaths;
    bool m_disabled = false;
};

/// Stars that fade between two alphas, neighbours in opposite phase, for as long as the screen is open.
/// Whether frame `frame` shows a new step of the screen's decorations (the fading glows and the
/// twinkling stars): every fourth frame, the same one for all of them, so that a screen on which
/// only they move presents 15 frames a second (slow fades need no more, and each present costs
/// the software GL driver a whole window).
constexpr bool DecorationFrame(std::uint64_t frame) { return frame % 4 == 0; }
/// The alpha of a glow loop `seconds` after it started at alpha `from`: up to 1 in half a
/// `period`, then down to 0 and up to 1 again, each in half a period, linearly.
float GlowAlpha(double seconds, double period, float from);
/// The alpha of a twinkling star `seconds` after it started: fades of `duration` seconds each on an
/// in-out-sine curve, from `high` to `low` and back (from `low` first unless `startHigh`).
float TwinkleAlpha(double seconds, double duration, float low, float high, bool startHigh);

class ShineStar : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "ShineStar";
    /// `stars` (paths), `minAlpha`, `maxAlpha`, `duration`.
    void Read(const eng::Props& props);
    void Start() override;

    float minAlpha = 0.2F;
    float maxAlpha = 1.0F;
    float duration = 0.8F;

private:
    eng::Routine Twinkle(eng::Handle<eng::Image> star, bool startHigh);
    std::vector<std::string> m_starPaths;
};

}  // namespace Families::TripleDigit
