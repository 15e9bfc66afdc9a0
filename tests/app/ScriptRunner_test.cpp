/*
 * Plays JSON scripts through app::ScriptRunner on a small two-scene game and checks the status,
 * the JSON report and the error text. The fixture writes the scenes and registers the ScoreBoard
 * statics under script names; its run helper plays one script and parses the report. Launcher
 * gives scripts an operation to call and fields to read, Jitter a value that follows the seed, and
 * RecordingInput the frame at which input came. The statics outlive a test, so SetUp puts score
 * and lives back and TearDown clears the registered names.
 */
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "../engine/scene/SceneTestKit.h"
#include "engine/app/AppValues.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/EngineValues.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StaticFields.h"

namespace scripttest {
namespace {

using namespace engine;
using OJson = nlohmann::ordered_json;

// Scripts reach these as ScoreBoard.score and so on, through the names SetUp registers.
struct ScoreBoard {
  static inline int score = 0;
  static inline int lives = 3;
  static inline bool immortal = false;
};

class Launcher : public Behaviour {
  ENGINE_COMPONENT(Launcher)
  int launched = 0;
  float power = 1;
  vec3 aim{0, 0, 1};
  // Only operations listed here can be called from a script by name; "*:Launcher.Nope" makes the
  // script wrong.
  static void operations(Operations<Launcher>& ops) {
    ops("Launch", &Launcher::Launch);
    ops("Announce", &Launcher::Announce);
  }
  void describe(Fields& f) override {
    f("launched", launched);
    f("power", power);
    f("aim", aim);
  }
  // Leaves its mark on the component and on the statics: Launch(2, 4.5) on a fresh Launcher gives
  // launched 2 and power 4.5, and adds 200 to the score.
  void Launch(int count, float power_) {
    launched += count;
    power = power_;
    ScoreBoard::score += 100 * count;
  }
  void Announce() { log::info("Launcher ready."); }
  void update() override {
    // Lives change in an update after the launch and not in Launch itself, so a script has to run
    // a frame before it can see the 5.
    if (launched > 0) ScoreBoard::lives = 5;
  }
};

class Jitter : public Behaviour {
  ENGINE_COMPONENT(Jitter)
  float value = 0;
  void describe(Fields& f) override { f("value", value); }
  // The number is drawn when the object starts, so the seed must be set before then for two runs
  // to agree.
  void start() override { value = Random::range(0.0f, 1000.0f); }
};

struct Recorded {
  std::string what;
  vec2 at;
  // The frame count when the event came, so 0 means before the first frame.
  int64_t frame;
};

// Keeps events in order of arrival and passes nothing on to the game. A button is stored as its
// name with + for held or - for released, as in "Fire1+".
class RecordingInput final : public app::InputSink {
 public:
  std::vector<Recorded> events;
  void pointerDown(int, vec2 p) override { events.push_back({"down", p, Time::frameCount()}); }
  void pointerMove(int, vec2 p) override { events.push_back({"move", p, Time::frameCount()}); }
  void pointerUp(int, vec2 p) override { events.push_back({"up", p, Time::frameCount()}); }
  void setButton(std::string name, bool held) override {
    events.push_back({name + (held ? "+" : "-"), {}, Time::frameCount()});
  }
};

class ScriptRunnerTest : public scenetest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    registerClockAndSceneValues();
    registerScreenAndApplicationValues();
    scenetest::registerTestType<Launcher>();
    scenetest::registerTestType<Jitter>();
    ScoreBoard::score = 0;
    ScoreBoard::lives = 3;
    // The fields are bound to the variables themselves, so a script's set step changes what
    // Launcher and the tests see.
    StaticFields::add("ScoreBoard", [](Fields& f) {
      f("score", ScoreBoard::score);
      f("lives", ScoreBoard::lives);
      f("immortal", ScoreBoard::immortal);
    });
    write("build.json", R"({"scenes": ["scenes/Pad.scene.json", "scenes/Other.scene.json"]})");
    // The file gives Launcher a power of 2 where the class has 1, so a check can tell a loaded
    // value from a default. Spare is inactive but shares Pad's tag, which shows that count#Respawn
    // takes in inactive objects.
    write("scenes/Pad.scene.json", R"({"objects": [
      {"name": "Pad", "tag": "Respawn", "components": [{"type": "Launcher", "power": 2}, {"type": "Jitter"}],
       "children": [{"name": "Button", "transform": {"position": [3, 0, 0]}}]},
      {"name": "Spare", "tag": "Respawn", "active": false}]})");
    write("scenes/Other.scene.json", R"({"objects": [{"name": "Elsewhere"}]})");
    manager_ = std::make_unique<SceneManager>(*world_);
    ASSERT_TRUE(manager_->loadBuildList());
  }
  void TearDown() override {
    StaticFields::clear();
    // The manager was built on *world_, so it goes before the base fixture takes its turn.
    manager_.reset();
    SceneFixture::TearDown();
  }
  // Empties both streams so that they hold this run alone, then parses the report whatever the
  // status. A refused script must therefore print valid JSON too, or the parse throws. The runner
  // is new each time, but the world, the manager and input_ carry over from run to run.
  int run(const std::string& script, app::ScriptOverrides overrides = {}) {
    out_.str("");
    err_.str("");
    app::ScriptRunner runner(*world_, *manager_, input_);
    int status = runner.run(script, "test.json", overrides, out_, err_);
    report_ = OJson::parse(out_.str());
    return status;
  }
  std::unique_ptr<SceneManager> manager_;
  RecordingInput input_;
  std::ostringstream out_, err_;
  OJson report_;
};

TEST_F(ScriptRunnerTest, RunsEveryKindOfStepAndReportsIt) {
  // The script runs eight frames: three by count, none for the until, and 0.1 / 0.02 = 5 for the
  // seconds step. At 0.02 s a frame that makes the expected time of 0.16. Button sits at x 3 under
  // Pad, so moving Pad to y 10 puts it at [3, 10, 0].
  int status = run(R"({"scene": "Pad", "seed": 7, "dt": 0.02, "steps": [
    {"expect": {"Scene.name": "Pad", "Scene.index": 0, "ScoreBoard.lives": 3, "/Pad:Launcher.power": 2,
                "count:Launcher": 1, "count#Respawn": 2, "#Respawn.name": "Pad", "/Spare.active": false,
                "/Pad/Button.position.x": 3, "/Pad:Launcher.enabled": true}},
    {"set": {"ScoreBoard.score": 250000, "/Pad:Launcher.aim.y": 0.5, "/Pad.position": [0, 10, 0], "/Spare.active": true}},
    {"call": "*:Launcher.Launch", "args": [2, 4.5]},
    {"call": "/Pad:Launcher.Announce"},
    {"frames": 3},
    {"until": {"ScoreBoard.lives": 5}, "maxSeconds": 1},
    {"seconds": 0.1},
    {"expect": {"ScoreBoard.score": {"min": 250100}, "ScoreBoard.lives": 5, "/Pad:Launcher.launched": 2,
                "/Pad:Launcher.power": {"near": 4.5, "tol": 0.001}, "/Pad:Launcher.aim": [0, 0.5, 1],
                "/Pad/Button.position": [3, 10, 0], "Time.frameCount": 8, "count#Respawn": 2,
                "Time.time": {"near": 0.16, "tol": 1e-5}}},
    {"expectLog": "Launcher ready."},
    {"dump": ["ScoreBoard.score", "/Pad:Launcher", "/Pad:Launcher.aim.length"]}
  ]})");
  EXPECT_EQ(status, app::ScriptRunner::Passed) << err_.str() << out_.str();
  EXPECT_EQ(report_["passed"], true);
  EXPECT_EQ(report_["scene"], "Pad");
  EXPECT_EQ(report_["seed"], 7);
  EXPECT_EQ(report_["frames"], 8);
  // An expect step gives one check for each address: 10 in the first, 1 for the until, 9 in the
  // second expect and 1 for the log make 21. The set, call, frames, seconds and dump steps add
  // none.
  ASSERT_EQ(report_["checks"].size(), 21u);
  for (auto& c : report_["checks"]) EXPECT_EQ(c["passed"], true) << c.dump();
  const OJson& until = report_["checks"][10];
  EXPECT_EQ(until["kind"], "until");
  // Steps count from 1 in the report, while checks[10] is the eleventh check, right after the
  // first expect's ten.
  EXPECT_EQ(until["step"], 6);
  EXPECT_EQ(until["frames"], 0);  // the launch already showed in the three frames before
  ASSERT_EQ(report_["dumps"].size(), 3u);
  // 250000 from the set step plus 100 * 2 from the launch.
  EXPECT_EQ(report_["dumps"][0]["value"], 250200);
  EXPECT_EQ(report_["dumps"][1]["value"]["launched"], 2);
  EXPECT_EQ(report_["dumps"][1]["value"]["enabled"], true);
  // aim is (0, 0.5, 1) by now, and its length is the root of 0.25 + 1.
  EXPECT_NEAR(report_["dumps"][2]["value"].get<double>(), std::sqrt(1.25), 1e-5);
}

TEST_F(ScriptRunnerTest, AFailedExpectationIsNamedAndExitsOne) {
  int status = run(R"({"steps": [{"frames": 2},
    {"expect": {"ScoreBoard.lives": 3, "/Pad:Launcher.power": {"max": 1}}},
    {"until": {"ScoreBoard.score": {"min": 1}}, "maxSeconds": 0.05},
    {"expect": {"/Gone:Launcher.power": 2, "/Gone.exists": false}},
    {"expectLog": "Never said."}]})");
  EXPECT_EQ(status, app::ScriptRunner::Failed);
  EXPECT_EQ(report_["passed"], false);
  // The error text names the first failure alone, yet the run goes on to the last step and the
  // report holds six checks.
  EXPECT_EQ(err_.str(),
            "test.json: step 2: expect /Pad:Launcher.power: expected {\"max\":1}, got 2\n");
  std::vector<bool> passed;
  for (auto& c : report_["checks"]) passed.push_back(c["passed"].get<bool>());
  EXPECT_EQ(passed, (std::vector<bool>{true, false, false, false, true, false}));
  EXPECT_EQ(report_["checks"][2]["frames"], 3);  // 0.05 s at 1/60 s
  // In an expect, a missing object is a failed check with a null value, not a wrong script. That
  // lets "/Gone.exists": false pass in the same step.
  EXPECT_TRUE(report_["checks"][3]["actual"].is_null());
}

TEST_F(ScriptRunnerTest, WrongScriptsExitTwoNamingTheStep) {
  // These are faults in the script itself, so the result is ScriptWrong and not Failed. Step 0
  // means the script's head, outside the list of steps. The build list holds scenes 0 and 1, so
  // scene 5 is past its end.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"steps": [{"frames": 1}, {"call": "*:Launcher.Nope"}]})",
       "step 2: Launcher has no operation Nope"},
      {R"({"steps": [{"call": "/Gone:Launcher.Launch"}]})", "step 1: no Launcher at /Gone to call"},
      {R"({"steps": [{"set": {"ScoreBoard.nope": 1}}]})",
       "step 1: \"ScoreBoard.nope\": no field \"nope\""},
      {R"({"steps": [{"set": {"ScoreBoard.score": "lots"}}]})",
       "expected a whole number, found a string"},
      {R"({"steps": [{"expect": {"/Pad:Launcher.nofield": 1}}]})",
       "step 1: \"/Pad:Launcher.nofield\": no field \"nofield\""},
      {R"({"steps": [{"until": {"Time.time": 1}, "maxSeconds": -1}]})",
       "step 1: \"maxSeconds\" takes a number of seconds"},
      {R"({"steps": [{"pointer": {"down": [1, 2], "up": true}}]})",
       "step 1: a pointer step does one of down, move and up"},
      {R"({"steps": [{"tap": "/Pad"}]})", "step 1: /Pad is not a UI element on screen"},
      {R"({"steps": [{"frames": 1, "maxSeconds": 3}]})",
       "step 1: \"maxSeconds\" does not belong in a frames step"},
      {R"({"scene": 5, "steps": []})", "step 0: scene 5 is not in the build list"},
      {R"({"steps": [], "speed": 2})", "step 0: unknown key \"speed\""},
      // Numbers past what the engine's types hold are refused, never converted.
      {R"({"scene": 4294967296, "steps": []})",
       "step 0: scene 4294967296 is not in the build list"},
      {R"({"screen": [-2147483649, 720], "steps": []})", "step 0: \"screen\" takes [width"},
      {R"({"dt": 1e-50, "steps": []})", "step 0: \"dt\" takes a frame time"},
      {R"({"steps": [{"seconds": 1e300}]})", "step 1: \"seconds\" takes a number of seconds"},
      {R"({"steps": [{"frames": 18446744073709551615}]})", "step 1: \"frames\" takes a whole"},
      {R"({"steps": [{"until": {"Time.time": 1}, "maxSeconds": 1e300}]})",
       "step 1: \"maxSeconds\" takes a number of seconds"},
      {R"({"steps": [{"call": "*:Launcher.Launch", "args": [1e300, 1]}]})",
       "step 1: Launcher.Launch: argument 1 (1e+300) is out of range"},
      {R"({"steps": [{"set": {"/Pad.position": [1e39, 0, 0]}}]})",
       "step 1: /Pad.position takes [x, y, z] within the float range"},
      {R"({"steps": [{"set": {"/Pad:Launcher.power": -1e39}}]})", "beyond the float range"},
      {R"({"steps": [{"pointer": {"down": [1e39, 0]}}]})", "step 1: a point is [x, y]"},
  };
  // Several numbers above would turn into believable ones if converted: 4294967296 is 2^32, which
  // cut to 32 bits is 0, a scene that exists, and 18446744073709551615 read as signed is -1. 1e-50
  // would become a frame time of 0 as a float, and 1e39 is past the largest float, about 3.4e38.
  for (auto& [script, why] : cases) {
    EXPECT_EQ(run(script), app::ScriptRunner::ScriptWrong) << script;
    EXPECT_NE(err_.str().find(why), std::string::npos)
        << "wanted: " << why << "\ngot: " << err_.str();
    EXPECT_TRUE(report_.contains("error")) << script;
  }
}

TEST_F(ScriptRunnerTest, ACommandLineSceneOutsideTheBuildListIsAWrongScript) {
  // 2 is the first index past the two scenes. 99999999999 does not fit in 32 bits, and the longer
  // number does not fit in 64.
  for (const char* scene : {"99999999999", "99999999999999999999999", "2"}) {
    app::ScriptOverrides overrides;
    overrides.scene = scene;
    EXPECT_EQ(run(R"({"steps": []})", overrides), app::ScriptRunner::ScriptWrong) << scene;
    EXPECT_NE(err_.str().find("is not in the build list"), std::string::npos) << err_.str();
  }
}

// Everything that walks a document recurses once per level; a script nested past the limit
// is refused before anything walks it.
TEST_F(ScriptRunnerTest, DeeplyNestedScriptsAreRefused) {
  std::string deep = R"({"steps": [{"expect": {"Time.time": )" + std::string(100000, '[') +
                     std::string(100000, ']') + "}}]}";
  EXPECT_EQ(run(deep), app::ScriptRunner::ScriptWrong);
  EXPECT_NE(err_.str().find("nests deeper than 64 levels"), std::string::npos) << err_.str();
  // The script is refused as a whole before its steps are looked at, so the step is 0.
  EXPECT_EQ(report_["error"]["step"], 0);
}

// The report is JSON whatever the script's bytes or name: text it cannot hold as UTF-8 shows
// as U+FFFD.
TEST_F(ScriptRunnerTest, BytesThatAreNotUtf8MakeAWrongScriptWithAReadableReport) {
  // Calls the runner directly because the script's name is part of the test, and the run helper
  // fixes it as test.json.
  app::ScriptRunner runner(*world_, *manager_, input_);
  // The first pair has a stray byte in the text, the second in the name. The second text is good
  // JSON and is wrong only for its frame count of -1, so its name gets into an error.
  for (auto [text, name] :
       {std::pair<std::string, std::string>{"{\"steps\": [\"\xff\"]}", "ok.json"},
        {R"({"steps": [{"frames": -1}]})", "bad\xfe.json"}}) {
    out_.str("");
    EXPECT_EQ(runner.run(text, name, {}, out_, err_), app::ScriptRunner::ScriptWrong);
    OJson report = OJson::parse(out_.str());
    EXPECT_TRUE(report.contains("error")) << out_.str();
  }
}

TEST_F(ScriptRunnerTest, PointerTapAndButtonsArriveBetweenFrames) {
  // Puts Button at (640, 100) on screen and other objects nowhere. The move step adds its offset
  // of [100, -20] to that and lands on (740, 80).
  StaticFields::setUiLocator([](GameObject& o) -> std::optional<vec2> {
    if (o.name != "Button") return std::nullopt;
    return vec2(640, 100);
  });
  int status = run(R"({"steps": [
    {"pointer": {"down": [120, 80]}}, {"frames": 1}, {"pointer": {"move": "/Pad/Button", "offset": [100, -20]}},
    {"pointer": {"up": true}}, {"frames": 1}, {"tap": "/Pad/Button"}, {"button": {"Fire1": true}}, {"frames": 1}]})");
  // The locator is static, so it is removed before the first ASSERT; a failed ASSERT returns at
  // once and would leave it set for later tests.
  StaticFields::setUiLocator(nullptr);
  ASSERT_EQ(status, app::ScriptRunner::Passed) << err_.str();
  ASSERT_EQ(input_.events.size(), 6u);
  // The frame is the count at the moment the event was sent, so it says which frame had last run.
  auto expectEvent = [&](size_t i, const char* what, vec2 at, int64_t queuedAfterFrame) {
    EXPECT_EQ(input_.events[i].what, what) << i;
    EXPECT_EQ(input_.events[i].at, at) << i;
    EXPECT_EQ(input_.events[i].frame, queuedAfterFrame) << i;
  };
  expectEvent(0, "down", {120, 80}, 0);
  expectEvent(1, "move", {740, 80}, 1);
  // "up" names no point and lifts where the pointer last was.
  expectEvent(2, "up", {740, 80}, 1);
  expectEvent(3, "down", {640, 100}, 2);  // a tap lands in one frame and lifts in the next
  expectEvent(4, "up", {640, 100}, 3);
  expectEvent(5, "Fire1+", {0, 0}, 4);
  // Three frames steps of 1 and the tap, which runs two frames of its own, make 5.
  EXPECT_EQ(report_["frames"], 5);
}

TEST_F(ScriptRunnerTest, ObjectsOnScreenAndValuesNearOtherAddresses) {
  StaticFields::setUiLocator([](GameObject& o) -> std::optional<vec2> {
    if (o.name != "Button") return std::nullopt;
    return vec2(640, 100);
  });
  int status = run(R"({"steps": [{"frames": 1},
    {"expect": {"/Pad/Button.screen": [640, 100], "/Pad/Button.screen.y": 100,
                "/Pad.screen": null,
                "/Pad/Button.position.x": {"near": "/Pad:Launcher.power", "tol": 1.5}}},
    {"expect": {"/Pad/Button.position.x": {"near": "/Pad:Launcher.power", "tol": 0.5},
                "/Pad/Button.screen.x": {"near": "/Spare.screen.x", "tol": 1000}}}]})");
  StaticFields::setUiLocator(nullptr);
  EXPECT_EQ(status, app::ScriptRunner::Failed) << err_.str() << out_.str();
  // Button's x is 3 and the power is 2, a distance of 1: inside the tolerance of 1.5 and outside
  // 0.5. The last check fails even with a tolerance of 1000, because Spare has no screen position
  // to measure from.
  std::vector<bool> passed;
  for (auto& c : report_["checks"]) passed.push_back(c["passed"].get<bool>());
  // No camera: a plain object is nowhere on screen, and nothing is near nowhere.
  EXPECT_EQ(passed, (std::vector<bool>{true, true, true, true, false, false}));
  // A "near" that names an unknown field or is no address at all is a fault in the script, unlike
  // the missing screen position above, which only fails its check.
  EXPECT_EQ(run(R"({"steps": [{"expect": {"Time.time": {"near": "/Pad:Launcher.nope"}}}]})"),
            app::ScriptRunner::ScriptWrong);
  EXPECT_EQ(run(R"({"steps": [{"expect": {"Time.time": {"near": "not an address"}}}]})"),
            app::ScriptRunner::ScriptWrong);
}

TEST_F(ScriptRunnerTest, CommentsSayWhyAndChangeNothing) {
  // The step that holds only a comment runs no frame, so the frame count is 1, from the frames
  // step alone.
  EXPECT_EQ(run(R"({"comment": "why this script sets lives by hand", "steps": [
    {"comment": "a step of its own"},
    {"set": {"ScoreBoard.lives": 9}, "comment": "beside a step"},
    {"frames": 1}, {"expect": {"ScoreBoard.lives": 9, "Time.frameCount": 1}}]})"),
            app::ScriptRunner::Passed)
      << err_.str();
  // A comment beside an unknown key does not turn the step into a plain comment: "wait" is still
  // refused.
  EXPECT_EQ(run(R"({"steps": [{"comment": "x", "wait": 2}]})"), app::ScriptRunner::ScriptWrong);
  EXPECT_NE(err_.str().find("unknown step (wait)"), std::string::npos) << err_.str();
}

TEST_F(ScriptRunnerTest, OneSeedOneReport) {
  const char* script = R"({"seed": 3, "steps": [{"frames": 2}, {"dump": ["/Pad:Jitter.value"]}]})";
  ASSERT_EQ(run(script), app::ScriptRunner::Passed);
  std::string first = out_.str();
  // Goes to the other scene between the runs, so the second has to load Pad again and cannot pass
  // on objects the first left behind.
  manager_->loadSceneNow(1);
  ASSERT_EQ(run(script), app::ScriptRunner::Passed);
  // The whole text is compared, so nothing that varies between equal runs, such as the time of
  // day, may go into the report.
  EXPECT_EQ(out_.str(), first);
  app::ScriptOverrides other;
  other.seed = 4;
  // The override's seed of 4 wins over the 3 in the script.
  ASSERT_EQ(run(script, other), app::ScriptRunner::Passed);
  EXPECT_NE(out_.str(), first);
  EXPECT_EQ(report_["seed"], 4);
}

TEST_F(ScriptRunnerTest, ModulesOwnTheirEngineValues) {
  float volume = 1;
  int width = 0;
  // The lambdas hold volume and width by reference, so they may be called only while this test's
  // body runs.
  StaticFields::addValue(
      "AudioListener.volume", [&] { return Json(volume); },
      [&](const Json& v) {
        // False tells the runner that the value does not fit, which makes the script wrong, as
        // "loud" does further down.
        if (!v.is_number()) return false;
        volume = v.get<float>();
        return true;
      });
  StaticFields::addValue(
      "Screen.width", [&] { return Json(width); },
      [&](const Json& v) {
        width = v.get<int>();
        return true;
      });
  Application::setTargetFrameRate(60);
  // With a time scale of 0 the two frames still run but Time.time stays 0.
  int status = run(R"({"screen": [800, 600], "steps": [
    {"expect": {"Application.targetFrameRate": 60}},
    {"set": {"AudioListener.volume": 0.25, "Time.timeScale": 0, "Application.targetFrameRate": 30}},
    {"frames": 2},
    {"expect": {"AudioListener.volume": 0.25, "Screen.width": 800, "Screen.height": 600, "Time.time": 0,
                "Application.targetFrameRate": 30}}]})");
  EXPECT_EQ(status, app::ScriptRunner::Passed) << err_.str() << out_.str();
  EXPECT_FLOAT_EQ(volume, 0.25f);
  // No step sets Screen.width: the 800 comes from the script's "screen" key by way of the setter
  // above.
  EXPECT_EQ(width, 800);
  EXPECT_EQ(Application::targetFrameRate(), 30) << "the value is the engine's own";
  Application::setTargetFrameRate(60);
  EXPECT_EQ(run(R"({"steps": [{"set": {"AudioListener.volume": "loud"}}]})"),
            app::ScriptRunner::ScriptWrong);
  // The time scale belongs to the process, so it is put back for the tests that follow.
  Time::setTimeScale(1);
}

}  // namespace
}  // namespace scripttest
