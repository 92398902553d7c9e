#include "content/Report.h"

namespace wl::content {

void FillReport(Engine& e, nlohmann::ordered_json& report) { (void)e; (void)report; }

void StartAutoplay(Engine& e) { (void)e; }

const char* DefaultScene(const Engine& e) { return e.HasScene("StartScreen") ? "StartScreen" : "Demo"; }

}  // namespace wl::content
