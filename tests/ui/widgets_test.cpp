/*
 * Tests the slider, text, image and button widgets, first alone and then as parts of a world.
 * Receiver stands at the far end of a button: its methods are registered by name, so a stored
 * listener can reach them through text, and it keeps the order in which they ran. ButtonTest gives
 * each test a fresh loop, world and log. The last two tests load scenes from the test data folder,
 * one that works and two that must be refused.
 */
#include "platform/ui/widgets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/scene/world.h"
#include "platform/storage/type_registry.h"
#include "support/log_capture.h"

namespace ui_test {

// A listener target: records the operations a button calls on it.
class Receiver : public platform::Component {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Pong() { calls.push_back("Pong"); }
  static void Describe(platform::TypeBuilder<Receiver>& type) {
    // These names are what a StoredListener's method text is matched with; a method left out here
    // cannot be called by a button.
    type.Method("Ping", &Receiver::Ping).Method("Pong", &Receiver::Pong);
  }
};

}  // namespace ui_test

TOVRA_REGISTER_TYPE(ui_test::Receiver, "Test.Receiver");

namespace ui_test {
namespace {

using platform::ui::Button;
using platform::ui::Slider;
using platform::ui::Text;
using Lines = std::vector<std::string>;

const std::filesystem::path kData = std::filesystem::path(TOVRA_TEST_DATA_DIR) / "ui";

// The target may be null, which a button has to skip.
platform::ui::StoredListener Call(std::shared_ptr<platform::Component> target, std::string method) {
  return {target, std::move(method)};
}

TEST(SliderTest, ValuesAreClampedIntoTheRangeAndOnlyTheClampedValueIsKept) {
  Slider slider;
  EXPECT_FLOAT_EQ(slider.min_value(), 0.f);
  EXPECT_FLOAT_EQ(slider.max_value(), 1.f);
  slider.set_value(0.2f);
  EXPECT_FLOAT_EQ(slider.value(), 0.2f);
  slider.set_value(1.5f);
  EXPECT_FLOAT_EQ(slider.value(), 1.f);
  // If the raw 1.5 or -3 were kept, widening the range below could bring it back.
  slider.set_value(-3.f);
  EXPECT_FLOAT_EQ(slider.value(), 0.f);

  slider.SetRange(0.f, 100.f);
  slider.set_value(25.f);
  // 25 in the range 0 to 100 is a quarter of the way.
  EXPECT_FLOAT_EQ(slider.fraction(), 0.25f);
  slider.SetRange(50.f, 60.f);  // the kept value moves into the new range
  EXPECT_FLOAT_EQ(slider.value(), 50.f);
  EXPECT_FLOAT_EQ(slider.fraction(), 0.f);

  // A reversed range raises and leaves the former 50 to 60 in place.
  EXPECT_THROW(slider.SetRange(2.f, 1.f), platform::ArgumentError);
  EXPECT_FLOAT_EQ(slider.min_value(), 50.f);
  EXPECT_FLOAT_EQ(slider.max_value(), 60.f);

  // A range without width is allowed. Its fraction is 0, where a plain division would be 0 / 0.
  slider.SetRange(5.f, 5.f);
  EXPECT_FLOAT_EQ(slider.fraction(), 0.f);
}

TEST(WidgetTest, TextAndRawImageHoldWhatTheyShow) {
  Text text;
  text.set_text("检查网络中..");
  EXPECT_EQ(text.text(), "检查网络中..");
  platform::ui::RawImage image;
  // A plain Object is enough for a texture here, as the image only has to hand back the same
  // pointer.
  auto texture = std::make_shared<platform::Object>("Snapshot");
  image.set_texture(texture);
  EXPECT_EQ(image.texture(), texture);
  EXPECT_EQ(platform::TypeRegistry::Global().TypeOf(image)->name, "UI.RawImage");
}

// The world is built on the loop, so `loop` is declared first and destroyed last.
class ButtonTest : public ::testing::Test {
 protected:
  platform::FrameLoop loop;
  platform::World world{loop};
  tovra_test::ScopedLogCapture log;
};

TEST_F(ButtonTest, ClickCallsTheStoredListenersByNameThenTheRuntimeOnes) {
  auto go = world.CreateObject("Prompt");
  auto receiver = go->AddComponent<Receiver>();
  auto button = go->AddComponent<Button>();
  // Pong comes first, against the order of registration in Describe, to show that the stored order
  // counts.
  button->listeners = {Call(receiver, "Pong"), Call(receiver, "Ping")};
  button->clicked.Add([&] { receiver->calls.push_back("runtime"); });
  button->Click();
  EXPECT_EQ(receiver->calls, (Lines{"Pong", "Ping", "runtime"}));
}

TEST_F(ButtonTest, AnUnknownOperationRaisesArgumentErrorNamingMethodAndType) {
  auto go = world.CreateObject("Prompt");
  auto receiver = go->AddComponent<Receiver>();
  auto button = go->AddComponent<Button>();
  button->listeners = {Call(receiver, "Ping"), Call(receiver, "OpenUrl")};
  try {
    button->Click();
    // Reached only if Click raises nothing.
    FAIL();
  } catch (const platform::ArgumentError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("'OpenUrl'"), std::string::npos) << message;
    EXPECT_NE(message.find("'Test.Receiver'"), std::string::npos) << message;
  }
  // The listener before the unknown one has run: the error does not undo or prevent earlier calls.
  EXPECT_EQ(receiver->calls, (Lines{"Ping"}));
}

TEST_F(ButtonTest, ANonInteractableOrHiddenButtonDoesNothingAndAbsentTargetsAreSkipped) {
  auto go = world.CreateObject("Prompt");
  auto receiver = go->AddComponent<Receiver>();
  auto gone = world.CreateObject("Gone")->AddComponent<Receiver>();
  auto button = go->AddComponent<Button>();
  int runtime = 0;
  button->clicked.Add([&] { ++runtime; });
  // One target that will be destroyed, one null and one that lives. The live one is last, so it is
  // reached only if the others are skipped without ending the click.
  button->listeners = {Call(gone, "Ping"), Call(nullptr, "Ping"), Call(receiver, "Ping")};

  button->interactable = false;
  button->Click();
  button->interactable = true;
  go->SetActive(false);
  button->Click();
  // Covers both clicks above, the one while not interactable and the one while the object is
  // inactive.
  EXPECT_TRUE(receiver->calls.empty());
  EXPECT_EQ(runtime, 0);

  go->SetActive(true);
  // `gone` still points to the component after this, so the button cannot rely on a null pointer
  // to notice the loss.
  gone->scene_object().Destroy();
  button->Click();
  EXPECT_EQ(receiver->calls, (Lines{"Ping"}));
  EXPECT_EQ(runtime, 1);
}

TEST_F(ButtonTest, LabelIsTheFirstTextOnTheButtonOrBelowIt) {
  auto go = world.CreateObject("Update");
  auto button = go->AddComponent<Button>();
  EXPECT_EQ(button->Label(), "");
  auto child = world.CreateObject("Label");
  child->transform().SetParent(&go->transform());
  child->AddComponent<Text>()->set_text("更新");
  EXPECT_EQ(button->Label(), "更新");
  // The button's own text is added after the child's and still wins, so the order of adding does
  // not matter.
  go->AddComponent<Text>()->set_text("own");
  EXPECT_EQ(button->Label(), "own");
}

TEST_F(ButtonTest, ScenesStoreListenersAndSliderFields) {
  world.LoadScene(kData / "buttons.json");
  auto receiver = world.Find("Prompt")->FindComponent<Receiver>();
  auto button = world.Find("Update")->FindComponent<Button>();
  // Stops the test here if either is absent, since the lines below go through both pointers.
  ASSERT_TRUE(receiver && button);
  EXPECT_EQ(button->Label(), "更新");
  button->Click();
  EXPECT_EQ(receiver->calls, (Lines{"Ping", "Pong"}));

  auto slider = world.Find("Bar")->FindComponent<Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->min_value(), 10.f);
  EXPECT_FLOAT_EQ(slider->max_value(), 20.f);
  EXPECT_FLOAT_EQ(slider->value(), 20.f);
}

// A wrong method name or target type is found at loading, before any click. The message starts
// with the path to the bad value: components[1] is the second component of the first object.
TEST_F(ButtonTest, StoredListenersAreCheckedWhenTheSceneLoads) {
  struct Case {
    const char* file;
    const char* message;
  };
  for (const Case& c :
       {Case{"bad_method.json", "objects[0].components[1].fields.onClick[0].method: Method 'Pnig'"},
        Case{"bad_listener.json", "objects[0].components[0].fields.onClick[0].target: id 1 is a SceneObject"}}) {
    try {
      world.LoadScene(kData / c.file);
      ADD_FAILURE() << c.file;
    } catch (const platform::DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // A refused scene leaves no objects behind, not even those before the fault. The next case
    // also starts from an empty world because of this.
    EXPECT_TRUE(world.objects().empty());
  }
}

}  // namespace
}  // namespace ui_test
