#pragma once
// The gem count, the start screen's gem panel and its video offer.
//
// The count lives in Number for the whole process; only the gem panel reads it
// from the store ("GemNumber"), before its first step on the start screen.
// Every change anywhere is followed at once by writing it back. Showed tells
// the two offer panels that a video has paid out since the offer was opened.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/UI.h"

class GemController : public wl::Component {
 public:
  /// A rewarded video (or the immediate grant) has paid out since the offer was last opened.
  static bool Showed;
  /// The in-memory gem count.
  static int Number;

  int preNumber = 0;                              ///< the count the text shows
  wl::Handle<wl::GameObject> mainCanvas;          ///< scene: the start screen's main menu
  wl::Handle<wl::GameObject> showVideoConfirmCanvas;  ///< scene: the video offer panel
  wl::Handle<wl::GameObject> showAdsFailed;       ///< scene: the no-video message
  wl::Handle<wl::Text> numberText;                ///< scene: the gem count text
  std::string numberTextString;                   ///< the text's content, built before the first step

  void Start() override;
  void OnEnable() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

  /// Follows a changed count; leaves the text alone when it already shows it.
  void UpdateNumberText();
  void OnAddButtonClick();
  void OnOKButtonClick();
  void OnBackButtonClick();

  /// A video's reward: 3 gems, stored, and the offers switch to their paid-out look.
  static void Add3Gem(wl::Engine& engine);
  /// The daily gem card's reward: 10 gems, stored.
  static void Add10Gem(wl::Engine& engine);
  /// Writes Number under "GemNumber".
  static void Store(wl::Engine& engine);
  /// The gem panel's load: Number from "GemNumber", or the first launch's 3,
  /// stored at once. A stored text where the count belongs is reported and
  /// left alone; the game plays on with 3.
  static void LoadNumber(wl::Engine& engine);

 private:
  bool built_ = false;  // numberTextString exists (the first step has come)
};
