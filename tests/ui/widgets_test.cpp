#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace ui_test {

// A listener target: records the operations a button calls on it.
class Receiver : public platform::Component {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Pong() { calls.push_back("Pong"); }
  static void Describe(platform::TypeBuilder<Receiver>& type) {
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

platform::ui::PersistentCall Call(std::shared_ptr<platform::Component> target, std::string method) {
  return {target, std::move(method)};
}

TEST(SliderTest, ValuesAreClampedIntoTheRangeAndOnlyTheClampedValueIsKept) {
  Slider slider;
  EXPECT_FLOAT_EQ(slider.minValue(), 0.f);
  EXPECT_FLOAT_EQ(slider.maxValue(), 1.f);
  slider.SetValue(0.2f);
  EXPECT_FLOAT_EQ(slider.value(), 0.2f);
  slider.SetValue(1.5f);
  EXPECT_FLOAT_EQ(slider.value(), 1.f);
  slider.SetValue(-3.f);
  EXPECT_FLOAT_EQ(slider.value(), 0.f);

  slider.SetRange(0.f, 100.f);
  slider.SetValue(25.f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
  slider.SetRange(50.f, 60.f);  // the kept value moves into the new range
  EXPECT_FLOAT_EQ(slider.value(), 50.f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.f);

  EXPECT_THROW(slider.SetRange(2.f, 1.f), platform::ArgumentError);
  EXPECT_FLOAT_EQ(slider.minValue(), 50.f);
  EXPECT_FLOAT_EQ(slider.maxValue(), 60.f);

  slider.SetRange(5.f, 5.f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.f);
}

TEST(WidgetTest, TextAndRawImageHoldWhatTheyShow) {
  Text text;
  text.SetText("检查网络中..");
  EXPECT_EQ(text.text(), "检查网络中..");
  platform::ui::RawImage image;
  auto texture = std::make_shared<platform::Object>("Snapshot");
  image.set_texture(texture);
  EXPECT_EQ(image.texture(), texture);
  EXPECT_EQ(platform::TypeRegistry::Global().TypeOf(image)->name, "UI.RawImage");
}

class ButtonTest : public ::testing::Test {
 protected:
  platform::FrameLoop loop;
  platform::World world{loop};
  platform::ScopedLogCapture log;
};

TEST_F(ButtonTest, ClickCallsTheStoredListenersByNameThenTheRuntimeOnes) {
  auto go = world.CreateGameObject("Prompt");
  auto receiver = go->AddComponent<Receiver>();
  auto button = go->AddComponent<Button>();
  button->onClick = {Call(receiver, "Pong"), Call(receiver, "Ping")};
  button->clicked.Add([&] { receiver->calls.push_back("runtime"); });
  button->Click();
  EXPECT_EQ(receiver->calls, (Lines{"Pong", "Ping", "runtime"}));
}

TEST_F(ButtonTest, AnUnknownOperationRaisesArgumentErrorNamingMethodAndType) {
  auto go = world.CreateGameObject("Prompt");
  auto receiver = go->AddComponent<Receiver>();
  auto button = go->AddComponent<Button>();
  button->onClick = {Call(receiver, "Ping"), Call(receiver, "OpenUrl")};
  try {
    button->Click();
    FAIL();
  } catch (const platform::ArgumentError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("'OpenUrl'"), std::string::npos) << message;
    EXPECT_NE(message.find("'Test.Receiver'"), std::string::npos) << message;
  }
  EXPECT_EQ(receiver->calls, (Lines{"Ping"}));
}

TEST_F(ButtonTest, ANonInteractableOrHiddenButtonDoesNothingAndAbsentTargetsAreSkipped) {
  auto go = world.CreateGameObject("Prompt");
  auto receiver = go->AddComponent<Receiver>();
  auto gone = world.CreateGameObject("Gone")->AddComponent<Receiver>();
  auto button = go->AddComponent<Button>();
  int runtime = 0;
  button->clicked.Add([&] { ++runtime; });
  button->onClick = {Call(gone, "Ping"), Call(nullptr, "Ping"), Call(receiver, "Ping")};

  button->interactable = false;
  button->Click();
  button->interactable = true;
  go->SetActive(false);
  button->Click();
  EXPECT_TRUE(receiver->calls.empty());
  EXPECT_EQ(runtime, 0);

  go->SetActive(true);
  world.Destroy(gone->gameObject());
  button->Click();
  EXPECT_EQ(receiver->calls, (Lines{"Ping"}));
  EXPECT_EQ(runtime, 1);
}

TEST_F(ButtonTest, LabelIsTheFirstTextOnTheButtonOrBelowIt) {
  auto go = world.CreateGameObject("Update");
  auto button = go->AddComponent<Button>();
  EXPECT_EQ(button->Label(), "");
  auto child = world.CreateGameObject("Label");
  child->transform().SetParent(&go->transform());
  child->AddComponent<Text>()->SetText("更新");
  EXPECT_EQ(button->Label(), "更新");
  go->AddComponent<Text>()->SetText("own");
  EXPECT_EQ(button->Label(), "own");
}

TEST_F(ButtonTest, ScenesStoreListenersAndSliderFields) {
  world.LoadScene(kData / "buttons.json");
  auto receiver = world.Find("Prompt")->GetComponent<Receiver>();
  auto button = world.Find("Update")->GetComponent<Button>();
  ASSERT_TRUE(receiver && button);
  EXPECT_EQ(button->Label(), "更新");
  button->Click();
  EXPECT_EQ(receiver->calls, (Lines{"Ping", "Pong"}));

  auto slider = world.Find("Bar")->GetComponent<Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->minValue(), 10.f);
  EXPECT_FLOAT_EQ(slider->maxValue(), 20.f);
  EXPECT_FLOAT_EQ(slider->value(), 20.f);
}

TEST_F(ButtonTest, StoredListenersAreCheckedWhenTheSceneLoads) {
  struct Case {
    const char* file;
    const char* message;
  };
  for (const Case& c : {Case{"bad_method.json", "objects[0].components[1].fields.onClick[0].method: Method 'Pnig'"},
                        Case{"bad_listener.json", "objects[0].components[0].fields.onClick[0].target: id 1 is a GameObject"}}) {
    try {
      world.LoadScene(kData / c.file);
      ADD_FAILURE() << c.file;
    } catch (const platform::DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_TRUE(world.objects().empty());
  }
}

}  // namespace
}  // namespace ui_test
