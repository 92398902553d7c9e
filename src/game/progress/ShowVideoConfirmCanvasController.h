#pragma once
// The start screen's video offer panel: the offer text until a video has paid
// out, then the thank-you text.
#include "engine/Component.h"
#include "engine/Handle.h"

class ShowVideoConfirmCanvasController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> showVideoConfirmText;   ///< scene: the offer
  wl::Handle<wl::GameObject> showVideoConfirmText1;  ///< scene: shown once a video has paid out
  wl::Handle<wl::GameObject> showAdsFailed;          ///< scene: the no-video message

  void OnEnable() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;
};
