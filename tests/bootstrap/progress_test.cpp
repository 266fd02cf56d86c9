// The loading screen's progress display, Hide, and the life of Main.Instance.
#include <gtest/gtest.h>

#include "bootstrap/bootstrap_fixture.h"
#include "platform/core/errors.h"
#include "platform/storage/type_registry.h"

namespace tovra_test {
namespace {

using platform::LogLevel;

class ProgressTest : public BootstrapTest {};

TEST_F(ProgressTest, CreationLogsThePlatformAndBecomesInstance) {
  app_->platform_name = "Android";
  auto main = CreateMain(true, false);
  EXPECT_EQ(Lines(LogLevel::Info), std::vector<std::string>{"Running on platform: Android"});
  ASSERT_TRUE(platform::IsPresent(Main::Instance));
  EXPECT_EQ(Main::Instance.lock(), main);
}

TEST_F(ProgressTest, ASecondMainTakesOverAndDestroyingEitherClearsInstance) {
  for (const bool destroy_first : {true, false}) {
    SCOPED_TRACE(destroy_first ? "destroying the first" : "destroying the second");
    auto first = world_->CreateObject("First")->AddComponent<Main>();
    auto second = world_->CreateObject("Second")->AddComponent<Main>();
    EXPECT_EQ(Main::Instance.lock(), second);
    (destroy_first ? first : second)->Destroy();
    EXPECT_TRUE(Main::Instance.empty());
    (destroy_first ? second : first)->Destroy();
    EXPECT_TRUE(Main::Instance.empty());
  }
}

struct ProcessCase {
  float fraction;
  std::string percent_text;
  float bar;
};

TEST_F(ProgressTest, ProcessRoundsTheFractionToWholePercentsHalfToEven) {
  CreateMain(true, false);
  bar_->SetRange(0.f, 2.f);  // so that values above 1 reach the bar unchanged
  const std::vector<ProcessCase> cases = {
      {0.125f, "12%", 0.12f}, {0.375f, "38%", 0.38f}, {0.5f, "50%", 0.5f},  {0.333f, "33%", 0.33f},
      {0.004f, "0%", 0.f},    {1.f, "100%", 1.f},     {1.5f, "150%", 1.5f}, {0.f, "0%", 0.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fraction);
    Main::Process("登录中..", c.fraction);
    EXPECT_EQ(desc_->text(), "登录中..");
    EXPECT_EQ(percent_->text(), c.percent_text);
    EXPECT_FLOAT_EQ(bar_->value(), c.bar);
  }
}

TEST_F(ProgressTest, ProcessWithoutALiveMainRaisesAndShowsNothing) {
  EXPECT_THROW(Main::Process("x", 0.5f), platform::NullReferenceError);

  CreateMain(true, false);
  MainTestAccess::process(*main_, "before", 10);
  main_->Destroy();
  EXPECT_THROW(Main::Process("after", 0.5f), platform::NullReferenceError);
  EXPECT_EQ(Shown(), (Display{"before", "10%", 0.1f}));
}

TEST_F(ProgressTest, ProcessOnTheHostScaleShowsTheGeneralNumberForm) {
  CreateMain(true, false);
  bar_->SetRange(-1.f, 2.f);
  const std::vector<std::pair<float, std::string>> cases = {{10.f, "10%"},   {12.5f, "12.5%"}, {15.000001f, "15%"},
                                                            {150.f, "150%"}, {-5.f, "-5%"},    {0.f, "0%"}};
  for (const auto& [percent, text] : cases) {
    SCOPED_TRACE(percent);
    MainTestAccess::process(*main_, "程序加载中..", percent);
    EXPECT_EQ(percent_->text(), text);
    EXPECT_FLOAT_EQ(bar_->value(), percent / 100.f);
  }
}

TEST_F(ProgressTest, ProcessStopsAtTheFirstUnsetWidget) {
  struct Case {
    const char* unset;
    Display expected;
  };
  const std::vector<Case> cases = {
      {"descText", {"old", "1%", 0.01f}},
      {"progressText", {"new", "1%", 0.01f}},
      {"progressBar", {"new", "50%", 0.01f}},
  };
  CreateMain(true, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unset);
    MainTestAccess::descText(*main_) = desc_;
    MainTestAccess::progressText(*main_) = percent_;
    MainTestAccess::progressBar(*main_) = bar_;
    MainTestAccess::process(*main_, "old", 1);
    if (std::string(c.unset) == "descText") MainTestAccess::descText(*main_).reset();
    if (std::string(c.unset) == "progressText") MainTestAccess::progressText(*main_).reset();
    if (std::string(c.unset) == "progressBar") MainTestAccess::progressBar(*main_).reset();
    EXPECT_THROW(MainTestAccess::process(*main_, "new", 50), platform::NullReferenceError);
    EXPECT_EQ(Shown(), c.expected);
  }
}

TEST_F(ProgressTest, HideTakesTheLoadingScreenDownAndLeavesThePromptAlone) {
  CreateMain(true, false);
  loading_->SetActive(true);
  prompt_->SetActive(true);
  Main::Hide();
  EXPECT_FALSE(loading_->active());
  EXPECT_TRUE(prompt_->active());
  Main::Hide();  // again, on the inactive screen
  EXPECT_FALSE(loading_->active());
  EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

TEST_F(ProgressTest, HideWithoutALiveMainOnlyLogsAnError) {
  EXPECT_NO_THROW(Main::Hide());
  CreateMain(true, false);
  loading_->SetActive(true);
  main_->Destroy();
  EXPECT_NO_THROW(Main::Hide());
  EXPECT_TRUE(loading_->active());
  EXPECT_EQ(Lines(LogLevel::Error),
            (std::vector<std::string>{"Main.Instance doesn't exist!", "Main.Instance doesn't exist!"}));
}

TEST_F(ProgressTest, HideWithAnUnsetLoadingScreenRaises) {
  CreateMain(/*wire=*/false);
  EXPECT_THROW(Main::Hide(), platform::NullReferenceError);
}

TEST_F(ProgressTest, MainIsRegisteredWithItsStoredFieldsAndPromptActions) {
  const platform::TypeInfo* type = platform::TypeRegistry::Global().Find("Main");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->IsSameOrDerivedFrom(typeid(platform::Component)));
  std::vector<std::string> fields;
  for (const auto& field : type->fields) fields.push_back(field.name);
  EXPECT_EQ(fields, (std::vector<std::string>{"descText", "progressText", "progressBar", "loadingUI", "updateUI"}));
  EXPECT_NE(type->FindMethod("OpenUrl"), nullptr);
  EXPECT_NE(type->FindMethod("OnClickQuit"), nullptr);
}

TEST_F(ProgressTest, PromptButtonsReachTheActionsByName) {
  CreateMain(true, false);
  prompt_->SetActive(true);
  auto button = prompt_->AddComponent<platform::ui::Button>();
  button->listeners.push_back(platform::ui::StoredListener{std::shared_ptr<platform::Component>(main_), "OnClickQuit"});
  button->Click();
  EXPECT_FALSE(prompt_->active());
  EXPECT_EQ(app_->effects(), std::vector<std::string>{"Quit:0"});
}

}  // namespace
}  // namespace tovra_test
