#pragma once
// Device services the game asks for: today's local date, keeping the screen
// awake, quitting, and a debug log. The engine owns one Device and installs
// the quit handler; tests pin the date.
#include <functional>
#include <optional>
#include <string>

namespace wl {

/// A calendar day in the device's time zone.
struct LocalDate {
  int year = 1970;
  int month = 1;  ///< 1 to 12
  int day = 1;    ///< 1 to 31
  friend bool operator==(const LocalDate&, const LocalDate&) = default;
};

class Device {
 public:
  /// Today in local time, or the override when one is set.
  LocalDate Today() const;
  /// Pins Today() to `date` (tests, a launch option); nullopt returns to the clock.
  void SetDateOverride(std::optional<LocalDate> date) { dateOverride_ = date; }

  /// Keeps the display from dimming or locking while `on`. Takes effect on
  /// the screen saver when SDL video is up; the flag is kept either way and
  /// applied again by ApplyScreenSaver() once video starts.
  void KeepScreenOn(bool on);
  bool ScreenKeptOn() const { return keepScreenOn_; }
  /// Applies the kept flag to SDL's screen saver (the engine calls this after
  /// starting video). Does nothing while video is down.
  void ApplyScreenSaver() const;

  /// The engine's way out of the frame loop; until one is set Quit() only records the request.
  void SetQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }
  /// Asks the engine to quit (through the handler; the call returns).
  void Quit();
  bool QuitRequested() const { return quitRequested_; }

  /// Writes "[windloft] <text>" to stderr, or hands `text` to the sink when one is set.
  void DebugLog(const std::string& text) const;
  void SetDebugLogSink(std::function<void(const std::string&)> sink) { debugSink_ = std::move(sink); }

 private:
  std::optional<LocalDate> dateOverride_;
  bool keepScreenOn_ = false;
  bool quitRequested_ = false;
  std::function<void()> quitHandler_;
  std::function<void(const std::string&)> debugSink_;
};

}  // namespace wl
