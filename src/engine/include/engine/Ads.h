#pragma once
// Rewarded videos: the advertising SDK the game asks for a video that pays
// out when it is watched to its end.
//
// On the desktop the video is a short film painted over everything: art
// layers moving as the data file kFilmFile says (the game's look, drawn by
// its art tools; the engine knows only the format), the caption "广告视频",
// the seconds left, a progress bar and a close button ("X", upper right).
// Without a usable film file it runs the same on a plain screen, and says
// why in the log once. It runs in unscaled time for
// videoSeconds(); watched to the end the result is finished = true, closed
// early it is false. While it runs the game is paused as an app sent to the
// background would be (Engine::SetApplicationPaused), so no fixed step runs
// and components get OnApplicationPause. Results are delivered on the main
// thread at the start of the frame after the video ends, before that frame's
// fixed steps. Headless, the film runs the same with nothing painted.
//
// The close button is an ordinary UI button named kCloseButtonName on a
// full-screen layer that swallows pointers, so a click by mouse or finger,
// UI::ClickByPath("VideoClose") (a script's `click VideoClose`) and
// ClickClose() all close it.
//
//   auto& ads = engine.Get<wl::RewardedVideos>();
//   ads.Initialize(platform.build().AdsAppKey());
//   ads.SetResultHandler([](bool finished, const std::string& error) { ... });
//   if (ads.IsReady()) ads.Show();
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/RenderDevice.h"

namespace wl {

class RewardedVideos : public Subsystem {
 public:
  /// The close button's object name, for scripts and UI::ClickByPath.
  static constexpr const char* kCloseButtonName = "VideoClose";
  /// The full-screen layer the film is painted on.
  static constexpr const char* kLayerName = "VideoOverlay";
  /// The film, under the assets' root (format: channel/Film.h).
  static constexpr const char* kFilmFile = "ui/video_film.json";
  /// After the UI (1000), so the film lands on top of the game's canvases.
  static constexpr int kOrder = 1100;

  using ResultHandler = std::function<void(bool finished, const std::string& error)>;

  explicit RewardedVideos(Engine& e);
  ~RewardedVideos() override;
  int order() const override { return kOrder; }

  // ---- The SDK ----------------------------------------------------------------
  /// Starts the SDK with the game's app key (11 ASCII letters and digits).
  /// Only the first call with a well-formed key takes effect; later calls
  /// are counted and otherwise ignored. A malformed key is refused with a
  /// log line. Returns whether the SDK is initialised after the call.
  bool Initialize(const std::string& appKey);
  bool initialized() const { return initialized_; }
  const std::string& appKey() const { return appKey_; }
  /// Every call of Initialize, the refused and ignored ones included.
  int initializeCalls() const { return initializeCalls_; }

  /// The handler for the result of every video started with Show(); it stays
  /// registered until replaced. `error` is empty for a finished video,
  /// "closed" for one closed early, or why the video could not be shown.
  void SetResultHandler(ResultHandler h) { handler_ = std::move(h); }

  /// Whether Show() would play a video now: initialised, a video available
  /// and none showing.
  bool IsReady() const { return initialized_ && HasVideo(); }
  /// Plays a video. `onResult` (optional) hears this video's result, after
  /// which the registered handler hears it too. When no video can be shown
  /// (not initialised, none available, one already showing) both hear
  /// finished = false at the next frame and false is returned.
  bool Show(std::function<void(bool finished)> onResult = {});

  // Application lifecycle notices the SDK wants to hear. Recorded only: the
  // desktop film needs nothing from them.
  void OnPause() { ++pauseNotices_; }
  void OnResume() { ++resumeNotices_; }
  void OnAppDestroy() { ++destroyNotices_; }
  int pauseNotices() const { return pauseNotices_; }
  int resumeNotices() const { return resumeNotices_; }
  int destroyNotices() const { return destroyNotices_; }

  // ---- The desktop player -------------------------------------------------------
  /// Whether a video is there to be shown (`--ads ready|none`); true by default.
  void SetAvailable(bool on) { available_ = on; }
  bool available() const { return available_; }
  /// Length of the film in unscaled seconds (default 5). Refuses values that
  /// are not above 0, with a log line.
  bool SetVideoSeconds(float seconds);
  float videoSeconds() const { return videoSeconds_; }

  /// A video is available and none is showing; the SDK's state aside.
  bool HasVideo() const { return available_ && !showing(); }
  /// Plays the film for someone other than the SDK (the channel activity's
  /// own videos): `onResult` alone hears the result, never the SDK handler.
  /// Returns false, with finished = false at the next frame, when HasVideo()
  /// does not hold.
  bool Play(std::function<void(bool finished)> onResult);

  bool showing() const { return showing_; }
  /// Unscaled seconds the current film has run; 0 when none shows.
  double elapsed() const { return showing_ ? elapsed_ : 0; }
  /// Closes the current film early (finished = false). False when none shows.
  bool Close();
  /// Clicks the close button as a pointer would. False when no film shows.
  bool ClickClose();
  /// Where the close button lies now, in output pixels; empty when no film shows.
  PixelRect CloseButtonRect() const;

  /// Paints the current film (EndFrame does this on frames that are drawn;
  /// headless screenshots call it after the UI).
  void Draw(RenderDevice& device) const;

  void BeginFrame(float unscaledDt) override;
  void EndFrame(float unscaledDt) override;

 private:
  struct Pending;
  bool Begin(std::function<void(bool)> onResult, bool fromSdk);
  void Finish(bool finished);
  void LoadFilm();
  void Queue(std::function<void(bool)> onResult, bool fromSdk, bool finished, std::string error);

  bool initialized_ = false;
  std::string appKey_;
  int initializeCalls_ = 0;
  ResultHandler handler_;
  int pauseNotices_ = 0, resumeNotices_ = 0, destroyNotices_ = 0;

  bool available_ = true;
  float videoSeconds_ = 5;

  bool showing_ = false;
  bool fromSdk_ = false;
  bool pausedByUs_ = false;
  uint64_t startFrame_ = 0;
  double elapsed_ = 0;
  std::function<void(bool)> onResult_;
  struct Layer;
  std::unique_ptr<Layer> layer_;
  std::vector<Pending> pending_;
};

}  // namespace wl
