#include "app/autoplay/PlaneWatch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/Physics.h"
#include "game/plane/PlaneController.h"

namespace wl::app {

void PlaneWatch::Forget() {
  plane_.Reset();
  windText_.Reset();
  seen_ = moving_ = false;
  sn_ = sv_ = sv2_ = sw_ = svw_ = 0;
  model_ = {t_.decay, t_.pull};
  path_.clear();
  pathKnown_ = false;
}

void PlaneWatch::Follow(GameObject& plane) {
  plane_.Reset(&plane);
  if (auto* pc = plane.GetComponent<PlaneController>()) windText_ = pc->windforceText;
  if (auto* box = plane.GetComponent<BoxCollider>()) half_ = box->size() * 0.5f;
}

void PlaneWatch::Look(int steps, float dt) {
  if (!plane_ || !plane_->activeInHierarchy()) {
    seen_ = moving_ = false;
    return;
  }
  const Vec2 pp = plane_->transform().position();
  const bool teleported = seen_ && std::abs(pp.x - pos_.x) + std::abs(pp.y - pos_.y) > t_.putBack;
  if (teleported) {
    // Put back by a rebirth or a rescue: it starts from rest there.
    vel_ = {};
    moving_ = false;
  } else if (seen_ && steps == 1) {
    const Vec2 v = (pp - pos_) / dt;
    moving_ = v.x != 0 || v.y != 0;
    if (moving_) {
      // Every steady step teaches the sink; a push or a bump does not.
      if (std::abs(v.y - vel_.y) < t_.steadyChange && vel_.x > 0) {
        sn_ += 1;
        sv_ += vel_.y;
        sv2_ += vel_.y * vel_.y;
        sw_ += v.y;
        svw_ += vel_.y * v.y;
        // A least-squares line, drawn towards the first guess while the
        // samples cover too narrow a range of speeds to tell decay from pull.
        const double ridge = t_.ridge;
        const double a0 = t_.decay;
        const double n = sn_, sx = sv_, sxx = sv2_ + ridge, sy = sw_, sxy = svw_ + ridge * a0;
        const double det = n * sxx - sx * sx;
        if (n >= t_.minSamples && det > 1e-9) {
          const double a = (n * sxy - sx * sy) / det;
          const double b = (sy - a * sx) / n;
          if (a > t_.minDecay && a <= 1.0) model_ = {a, b};
        }
      }
      // In a draught it goes slower than the wind. Whether it was in one
      // over the step is read off the wind the HUD shows, when it shows one.
      wind_ = v.x + HeldAt(pos_);
      float shown;
      if (!draughts_.empty() && ShownWind(&shown)) {
        float best = v.x;
        for (const Draught& d : draughts_)
          if (std::abs(v.x + d.slow - shown) < std::abs(best - shown)) best = v.x + d.slow;
        wind_ = best;
      }
    }
    vel_ = v;
  } else if (!seen_) {
    vel_ = {};
  }
  pos_ = pp;
  seen_ = true;
}

void PlaneWatch::Predict(float dt) {
  if (!seen_) {
    path_.clear();
    pathKnown_ = false;
    return;
  }
  const PathFrom from{pos_, vel_.y, model_.decay, model_.pull, moving_ ? wind_ : 0, dt};
  if (pathKnown_ && from == pathFrom_) return;
  pathFrom_ = from;
  pathKnown_ = true;
  Vec2 p = pos_;
  double v = vel_.y;
  const float w = from.w;
  path_.resize(static_cast<size_t>(lookAhead_));
  if (!moving_) {
    // Seen at rest off the ground (caught on something that is not the
    // ground, or put back and not yet let go): it stays where it is until a
    // puff lifts it.
    std::fill(path_.begin(), path_.end(), pos_);
    return;
  }
  for (Vec2& at : path_) {
    at = p;
    v = model_.decay * v + model_.pull;
    p.x += (w - (moving_ ? HeldAt(p) : 0)) * dt;
    p.y += static_cast<float>(v * dt);
  }
}

bool PlaneWatch::ShownWind(float* w) const {
  if (!windText_) return false;
  // "风力：" and the wind on a 20-per-unit scale plus 20 (the start wind of 1 reads 40).
  const std::string& s = windText_->text;
  size_t end = s.find_last_of("0123456789");
  if (end == std::string::npos) return false;
  size_t begin = end;
  while (begin > 0 && std::isdigit(static_cast<unsigned char>(s[begin - 1]))) --begin;
  *w = (std::stof(s.substr(begin, end - begin + 1)) - 20) / 20;
  return true;
}

float PlaneWatch::HeldAt(Vec2 p) const {
  const Rect me{p.x - half_.x, p.y - half_.y, 2 * half_.x, 2 * half_.y};
  float held = 0;
  for (const Draught& d : draughts_)
    if (me.Overlaps(d.area)) held += d.slow;
  return held;
}

int PlaneWatch::StepsUntilAt(float y) const {
  for (int k = 0; k < static_cast<int>(path_.size()); ++k)
    if (path_[k].y <= y) return k;
  return -1;
}

}  // namespace wl::app
