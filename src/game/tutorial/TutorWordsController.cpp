/*
 * Plays the tutorial from a table of twenty rows, each with a guard, an act, a text and a
 * following line. OnWordsClick runs the row for wordsNumber and then stores the row's next number;
 * where that is 0 the number stays until another component writes a new one and calls again. The
 * sign doubles as the script's state: acts show or hide it and guards read it, so a waiting row
 * that has hidden it refuses further clicks.
 */
#include "game/tutorial/TutorWordsController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Platform.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/tutorial/TutorPlaneController.h"
#include "game/tutorial/TutorPlayerController.h"

namespace {

// The state the sign must be in for a row to run. A missing sign counts as hidden.
enum class Guard { None, Shown, Hidden };
enum class Act {
  None,
  ShowSign,
  HideSignMove,       // 3: the character may walk
  ShowSignStop,       // 4: and stops again
  HideSignJump,       // 5
  HideSignBlow,       // 7, 10
  HideSignPlane,      // 17: the plane is released
  HidePanelFree,      // 19: everything is the player's
  HideSignAward,      // 20
};

// A row that waits pairs a Shown guard with an act that hides the sign, and the row that answers
// it has a Hidden guard and shows the sign again.
struct Row {
  Guard guard;
  Act act;
  const char* text;
  int32_t next;  // 0: the line waits for something to happen
  bool sound;
};

// Indexed by line number - 1.
const Row kRows[20] = {
    {Guard::None, Act::None, "这个游戏是一款颇有挑战性，却趣味十足的休闲类游戏。", 2, true},
    {Guard::None, Act::None, "游戏的基本玩法是在前进中保持飞机别落地，并躲避重重障碍，最终到达终点。", 3, true},
    {Guard::Shown, Act::HideSignMove, "下面请左右倾斜手机，控制我移动到右侧的终点线处，然后再返回起点线处。", 0, true},
    {Guard::Hidden, Act::ShowSignStop, "棒棒哒~~，熟练控制手机的倾斜，是及时和准确移动的重要操作。", 5, true},
    {Guard::Shown, Act::HideSignJump, "下面请点击左下角的方块按钮。", 0, true},
    {Guard::Hidden, Act::ShowSign, "如您所见，这个按钮控制跳跃。", 7, true},
    {Guard::Shown, Act::HideSignBlow, "接着，请点击右下角的方块按钮。", 0, true},
    {Guard::Hidden, Act::ShowSign, "没错，这个按钮控制吹气，长按还可以聚气哦~~", 9, false},
    {Guard::None, Act::None, "注意左上角的蓝色柱状物（力量槽），它可以显示聚气的力度大小。", 10, true},
    {Guard::Shown, Act::HideSignBlow, "请长按吹气按钮，待力量槽加满后松开。", 0, true},
    {Guard::Hidden, Act::ShowSign, "可以看到，聚力越多，吹出的气体也越大越威猛！但是在跳跃时不可吹气哦。", 12, false},
    {Guard::None, Act::ShowSign, "接下来请注意下方的三行绿色数据。", 13, true},
    {Guard::None, Act::ShowSign, "分数是对您得分的记录，人物的不断前进以及获取金币都可以为您加分。", 14, true},
    {Guard::None, Act::ShowSign, "路程是对我前进距离的记录，如果后退会减分的哦，游戏会在路程100处结束。", 15, true},
    {Guard::None, Act::ShowSign, "风力是随机变化的，它会影响飞机的飞行速度，要注意突然而来的风力改变。", 16, true},
    {Guard::None, Act::ShowSign, "好了，飞机马上就要启航了，注意飞机在默认风力下的飞行轨迹。", 17, true},
    {Guard::Shown, Act::HideSignPlane, "飞机飞行中。。。", 0, true},
    {Guard::Hidden, Act::ShowSign, "飞机快落地了，让我过去将其吹起来吧！", 19, true},
    {Guard::None, Act::HidePanelFree, "非常好！这样飞机就又飞起来啦~~", 20, false},
    {Guard::Shown, Act::HideSignAward,
     "恭喜您完成了新手教学！祝您在《云端飞羽》里玩儿的开心！(<color=\"#f9938a\">按右上角按钮返回</color>)", 0, true},
};

}  // namespace

void TutorWordsController::Start() {
  if (!wordsText) wordsText = gameObject().GetComponentInChildren<wl::Text>(true);
  if (wordsText) wordsText->text = kGreeting;
  if (!nextSign) nextSign = engine().FindIncludingInactive("NextSign");
  wordsNumber = 1;
}

void TutorWordsController::OnWordsClick() {
  if (wordsNumber < 1 || wordsNumber > 20) return;
  const Row& row = kRows[wordsNumber - 1];
  // Read before the act, which may change it.
  const bool signShown = nextSign && nextSign->activeSelf();
  if (row.guard == Guard::Shown && !signShown) return;
  if (row.guard == Guard::Hidden && signShown) return;
  auto sign = [this](bool on) {
    if (nextSign) nextSign->SetActive(on);
  };
  TutorPlayerController* player = tutorPlayerController.get();
  switch (row.act) {
    case Act::None: break;
    case Act::ShowSign: sign(true); break;
    case Act::HideSignMove:
      sign(false);
      if (player) player->canMove = true;
      break;
    case Act::ShowSignStop:
      sign(true);
      if (player) player->Stop();
      break;
    case Act::HideSignJump:
      sign(false);
      if (player) player->EnableJumpButton();
      break;
    case Act::HideSignBlow:
      sign(false);
      if (player) player->EnableBlowButton();
      break;
    case Act::HideSignPlane:
      sign(false);
      if (tutorPlaneController) tutorPlaneController->Release();
      break;
    case Act::HidePanelFree:
      gameObject().SetActive(false);
      break;
    case Act::HideSignAward: sign(false); break;
  }
  if (wordsText) wordsText->text = row.text;
  // With free set, the character's own step keeps both buttons enabled whenever it is grounded and
  // able to move, so later puffs and jumps need no script.
  if (row.act == Act::HidePanelFree && player) {
    player->canMove = true;
    player->free = true;
    player->EnableBlowButton();
    player->EnableJumpButton();
  }
  if (row.sound && nextWordsSound) nextWordsSound->Play();
  if (row.act == Act::HideSignAward) {
    // The record may not have been loaded yet in this run (the tutorial played
    // right after launch): Process() loads it first, so the award is never lost.
    wl::Store& store = engine().Get<wl::Platform>().store();
    AchievementListRecorder::Process(store, [this](const std::string& m) { engine().Log(m); })
        .EnableCard("ApeManCard", store);
  }
  if (row.next) wordsNumber = row.next;
}

void TutorWordsController::OnBackButtonClick() { engine().LoadScene("StartScreen"); }

// wordsText and nextSign may be left unset by the scene, as Start() then looks them up.
void TutorWordsController::Describe(wl::Fields& f) {
  f.Ref("wordsText", wordsText);
  f.Object("nextSign", nextSign);
  f.Ref("tutorPlayerController", tutorPlayerController);
  f.Ref("tutorPlaneController", tutorPlaneController);
  f.Ref("nextWordsSound", nextWordsSound);
}

const wl::MethodTable& TutorWordsController::methods() const {
  static const auto table = wl::MethodTable::Of<TutorWordsController>({
      {"OnWordsClick", &TutorWordsController::OnWordsClick},
      {"OnBackButtonClick", &TutorWordsController::OnBackButtonClick},
  });
  return table;
}
