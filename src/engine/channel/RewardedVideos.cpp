/*
 * Plays one rewarded video at a time over a paused game and reports how it ended. Show and Play
 * lead to Begin, which opens the overlay and pauses the application if it was running; EndFrame
 * then advances the clock and paints until time runs out or Close is called, and Finish takes it
 * down. Results, refusals included, go through the pending queue and are handed out by BeginFrame
 * in a later frame, so a callback does not run inside the call that asked for the video.
 */
#include "engine/Ads.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "channel/Film.h"
#include "channel/Overlay.h"
#include "engine/Assets.h"
#include "engine/UI.h"

namespace wl {

// Outlives single videos: a loaded film is kept for later ones, while the overlay is opened and
// closed for each.
struct RewardedVideos::Layer {
  channel::Overlay overlay;
  std::shared_ptr<const channel::Film> film;
  bool filmRefused = false;  // said once, not at every video
};

struct RewardedVideos::Pending {
  uint64_t frame;  // queued during this frame; delivered in a later one
  std::function<void(bool)> onResult;
  bool fromSdk;
  bool finished;
  std::string error;
};

RewardedVideos::RewardedVideos(Engine& e) : Subsystem(e), layer_(std::make_unique<Layer>()) {}

RewardedVideos::~RewardedVideos() = default;

bool RewardedVideos::Initialize(const std::string& appKey) {
  ++initializeCalls_;
  // A repeated call is counted but changes nothing: the first accepted key stays, whatever is
  // passed later.
  if (initialized_) return true;
  const bool good = appKey.size() == 11 && std::all_of(appKey.begin(), appKey.end(), [](unsigned char c) {
                      return c < 128 && std::isalnum(c);
                    });
  if (!good) {
    engine().Log("ads: the app key \"" + appKey + "\" is not 11 letters and digits; the SDK stays off");
    return false;
  }
  appKey_ = appKey;
  initialized_ = true;
  return true;
}

bool RewardedVideos::SetVideoSeconds(float seconds) {
  // Written as a negation so that NaN is refused as well.
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    engine().Log("ads: a video must last more than 0 seconds; keeping " + std::to_string(videoSeconds_));
    return false;
  }
  videoSeconds_ = seconds;
  return true;
}

bool RewardedVideos::Show(std::function<void(bool finished)> onResult) {
  if (!initialized_) {
    Queue(std::move(onResult), true, false, "the SDK is not initialised");
    return false;
  }
  return Begin(std::move(onResult), true);
}

bool RewardedVideos::Play(std::function<void(bool finished)> onResult) { return Begin(std::move(onResult), false); }

// After a false return the callback still gets false in a later frame. A refusal leaves the
// running video's own callback untouched.
bool RewardedVideos::Begin(std::function<void(bool)> onResult, bool fromSdk) {
  if (showing_) {
    Queue(std::move(onResult), fromSdk, false, "a video is already showing");
    return false;
  }
  if (!available_) {
    Queue(std::move(onResult), fromSdk, false, "no video is ready");
    return false;
  }
  Engine& e = engine();
  showing_ = true;
  fromSdk_ = fromSdk;
  onResult_ = std::move(onResult);
  elapsed_ = 0;
  // A video asked for in the middle of a frame starts counting with the next
  // one, so every film gets its full length of frames.
  startFrame_ = e.time().frameCount;
  LoadFilm();
  layer_->overlay.Open(e, kLayerName);
  // Measured from the upper right corner: a 72-pixel button centred at -60 covers 24 to 96 pixels
  // in from both edges.
  layer_->overlay.AddButton(kCloseButtonName, {1, 1}, {-60, -60}, {72, 72}, [this] { Close(); });
  // Finish lifts the pause only when it was set here; a game that was already paused stays so.
  pausedByUs_ = !e.applicationPaused();
  if (pausedByUs_) e.SetApplicationPaused(true);
  return true;
}

void RewardedVideos::LoadFilm() {
  // Success and refusal are both final, but a missing Assets is not recorded, so the next video
  // tries again.
  if (layer_->film || layer_->filmRefused) return;
  // Only an Assets the app made: one made here, inside a frame, would join
  // the subsystems being walked.
  Assets* assets = engine().TryGet<Assets>();
  if (!assets) return;
  try {
    layer_->film = assets->Load<channel::Film>(kFilmFile);
  } catch (const std::exception& err) {
    layer_->filmRefused = true;
    engine().Log(std::string("ads: the video plays without its film: ") + err.what());
  }
}

bool RewardedVideos::Close() {
  if (!showing_) return false;
  Finish(false);
  return true;
}

bool RewardedVideos::ClickClose() {
  if (!showing_) return false;
  engine().Get<UI>().ClickByPath(kCloseButtonName);
  return !showing_;
}

PixelRect RewardedVideos::CloseButtonRect() const {
  return showing_ ? layer_->overlay.ButtonRect(kCloseButtonName) : PixelRect{};
}

void RewardedVideos::Finish(bool finished) {
  showing_ = false;
  layer_->overlay.Close();
  // The game comes back to the foreground first and then hears the result,
  // as it does when a video activity on the phone closes.
  if (pausedByUs_) engine().SetApplicationPaused(false);
  pausedByUs_ = false;
  Queue(std::move(onResult_), fromSdk_, finished, finished ? "" : "closed");
  // A moved-from std::function has an unspecified state, so it is cleared explicitly.
  onResult_ = nullptr;
}

void RewardedVideos::Queue(std::function<void(bool)> onResult, bool fromSdk, bool finished, std::string error) {
  pending_.push_back({engine().time().frameCount, std::move(onResult), fromSdk, finished, std::move(error)});
}

void RewardedVideos::BeginFrame(float) {
  if (pending_.empty()) return;
  const uint64_t now = engine().time().frameCount;
  std::vector<Pending> due;
  // Entries of the current frame move to the front and stay; older ones end up behind, still in
  // the order they were queued. In frame 8, stamps 7, 7, 8 become 8, 7, 7, and the two 7s are due.
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.frame >= now; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
  // Taken out before any callback runs: a nested Show may push onto pending_ and invalidate
  // iterators into it.
  pending_.erase(split, pending_.end());
  // A handler may ask for the next video at once; that one queues afresh.
  for (Pending& p : due) {
    if (p.onResult) p.onResult(p.finished);
    if (p.fromSdk && handler_) handler_(p.finished, p.error);
  }
}

void RewardedVideos::EndFrame(float dt) {
  if (!showing_) return;
  if (engine().time().frameCount > startFrame_) elapsed_ += dt;
  // The small margin absorbs rounding in the summed steps, which could otherwise cost one more
  // frame. A 2-second video begun in frame 100 with steps of 0.5 ends in frame 104.
  if (elapsed_ + 1e-6 >= videoSeconds_) {
    Finish(true);
    return;
  }
  // Only the painting depends on a device; the clock above runs without one too.
  if (RenderDevice* d = channel::DrawingDevice(engine())) Draw(*d);
}

void RewardedVideos::Draw(RenderDevice& d) const {
  if (!showing_) return;
  const PixelRect v = d.view();
  const float u = v.h / 720.f;  // one reference pixel
  const float progress = Clamp(static_cast<float>(elapsed_ / videoSeconds_), 0, 1);
  const channel::Film* film = layer_->film.get();

  // Without its film (a broken or missing file) the video still runs its
  // length on a plain screen, with its caption, bar and close button.
  if (film) film->Draw(d, v, elapsed_, progress);
  else d.FillRect(v, Color{0.18f, 0.2f, 0.32f, 1});

  TextDraw caption;
  caption.text = "广告视频";
  caption.box = {v.x, v.y + 40 * u, v.w, 100 * u};
  caption.pixelSize = 64 * u;
  caption.color = Color{1, 1, 1, 1};
  caption.shadow = true;
  caption.bold = true;
  d.DrawText(caption);

  // Rounded up, so 4.2 seconds left reads 5; the margin keeps 3.0000001 from reading 4.
  const int left = static_cast<int>(std::ceil(std::max(0.0, videoSeconds_ - elapsed_) - 1e-6));
  TextDraw remaining;
  remaining.text = std::to_string(left) + " 秒";
  remaining.box = {v.x + 48 * u, v.y + 24 * u, 200 * u, 60 * u};
  remaining.pixelSize = 32 * u;
  remaining.color = Color{1, 1, 1, 1};
  remaining.alignX = 0;
  d.DrawText(remaining);

  const PixelRect bar{v.x + 80 * u, v.y + v.h - 56 * u, v.w - 160 * u, 28 * u};
  // Track and fill are used as a pair: if either is missing, both give way to plain rectangles.
  if (film && !film->progressTrack.empty() && !film->progressFill.empty()) {
    d.DrawImage({.image = film->progressTrack, .dst = bar});
    d.DrawImage({.image = film->progressFill, .dst = bar, .fill = progress});
  } else {
    d.FillRect(bar, Color{1, 1, 1, 0.25f});
    d.FillRect({bar.x, bar.y, bar.w * progress, bar.h}, Color{1, 0.8f, 0.25f, 1});
  }

  // Taken from the overlay's button, so the painted one follows the place where presses land.
  const PixelRect close = layer_->overlay.ButtonRect(kCloseButtonName);
  if (close.w <= 0) return;
  if (film && !film->closeButton.empty()) {
    d.DrawImage({.image = film->closeButton, .dst = close});
    return;
  }
  d.FillRect(close, Color{0, 0, 0, 0.55f});
  channel::StrokeRect(d, close, 3 * u, Color{1, 1, 1, 0.8f});
  const float in = close.w * 0.28f;
  d.DrawPolyline({{close.x + in, close.y + in}, {close.x + close.w - in, close.y + close.h - in}}, 6 * u, Color{1, 1, 1, 1});
  d.DrawPolyline({{close.x + close.w - in, close.y + in}, {close.x + in, close.y + close.h - in}}, 6 * u, Color{1, 1, 1, 1});
}

}  // namespace wl
