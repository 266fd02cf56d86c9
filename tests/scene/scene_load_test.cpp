/*
 * These tests load scene files into a fresh world and judge the result by the objects' state and
 * by the hook lines that probes leave in the trace. One good scene covers fields, references,
 * hierarchy and the order of hooks, and shows what destroying an object does to references held
 * elsewhere. A table of broken scenes then checks that each load raises a DataError with the right
 * file and place, and that the world keeps exactly what it had before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "scene/probe.h"
#include "support/log_capture.h"

namespace scene_test {
namespace {

using Lines = std::vector<std::string>;

const std::filesystem::path kData = std::filesystem::path(TOVRA_TEST_DATA_DIR) / "scene";

class SceneLoadTest : public ::testing::Test {
 protected:
  // The order of these members matters: the world is built on the loop, so the loop comes first.
  // Destruction runs in reverse, so the trace goes before the world, and a hook run while the
  // world is torn down finds no current trace.
  platform::FrameLoop loop;
  platform::World world{loop};
  tovra_test::ScopedLogCapture log;
  Trace trace;
};

std::vector<std::string> Names(const platform::World& world) {
  std::vector<std::string> names;
  for (const auto& object : world.objects()) names.push_back(object->name());
  return names;
}

TEST_F(SceneLoadTest, ObjectsComponentsFieldsAndReferencesAreReadBeforeAnyHookRuns) {
  world.LoadScene(kData / "scene_ok.json");

  // The names come in file order, with inactive Loading among them: it is created as an object but
  // gets no OnCreate yet.
  EXPECT_EQ(Names(world), (Lines{"Root", "Loading", "Child", "Panel", "Bare"}));
  // OnCreate in file order, for active objects only; every reference was already resolved.
  EXPECT_EQ(trace.lines(), (Lines{"0:outside:root.OnCreate", "0:outside:child.OnCreate", "0:outside:panel.OnCreate"}));

  auto root = world.Find("Root");
  auto loading = world.Find("Loading");
  auto child = world.Find("Child");
  auto panel = world.Find("Panel");
  auto bare = world.Find("Bare");
  ASSERT_TRUE(root && loading && child && panel && bare);

  auto holder = root->FindComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->label_present_at_creation);
  auto text = panel->FindComponent<platform::ui::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "资源加载中..");
  EXPECT_EQ(holder->label.lock(), text);  // a reference to a component later in the file
  EXPECT_EQ(holder->any.lock(), text);
  EXPECT_EQ(holder->target.lock(), loading);
  // The addresses are compared, so this must be Panel's own transform and not an equal copy.
  EXPECT_EQ(holder->place.lock().get(), &panel->transform());
  // The values expected here and below differ from the defaults in Holder (count 1, title
  // "untitled", ratio 0.25), so a field that the loader skipped would fail the test.
  EXPECT_EQ(holder->count, 7);
  EXPECT_EQ(holder->title, "Start-up");
  EXPECT_FLOAT_EQ(holder->ratio, 0.5f);
  EXPECT_EQ(holder->names, (Lines{"a", "b"}));
  EXPECT_EQ(holder->offset, platform::Vector3(4.f, 5.f, 6.f));
  // The member starts as "default", so an empty note shows that the load cleared it.
  EXPECT_FALSE(holder->note.has_value());

  // Hierarchy: a parent earlier in the file and one later in it.
  EXPECT_EQ(loading->transform().parent(), &root->transform());
  EXPECT_EQ(child->transform().parent(), &panel->transform());
  EXPECT_FALSE(loading->active());
  EXPECT_FALSE(loading->FindComponent<Probe>()->running());
  EXPECT_EQ(child->layer(), 5);
  EXPECT_EQ(panel->layer(), 5);
  EXPECT_EQ(root->transform().local_position, platform::Vector3(1.f, 2.f, 3.f));
  EXPECT_EQ(root->transform().local_scale, platform::Vector3(2.f));
  // Panel's probe is disabled and yet has its OnCreate line above: creation asks only for an
  // active object, while the frame hooks also need an enabled component.
  EXPECT_FALSE(panel->FindComponent<Probe>()->enabled());

  // Omitted keys keep the defaults.
  EXPECT_EQ(bare->transform().parent(), nullptr);
  EXPECT_TRUE(bare->active());
  EXPECT_EQ(bare->layer(), 0);
  EXPECT_EQ(bare->transform().local_scale, platform::Vector3(1.f));
  EXPECT_TRUE(bare->components().empty());

  // Start and Update follow in the next frame; the disabled and the inactive ones wait.
  trace.Clear();
  // Both first-frame hooks come before either update, as start is a phase of its own for the whole
  // world. Panel and Loading add no lines.
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines(), (Lines{"1:start:root.OnFirstFrame", "1:start:child.OnFirstFrame", "1:update:root.OnFrame",
                                  "1:update:child.OnFrame"}));

  trace.Clear();
  // Activation runs the overdue OnCreate at once, without waiting for a frame, hence "outside"
  // with the frame count still at 1.
  loading->SetActive(true);
  EXPECT_EQ(trace.lines(), (Lines{"1:outside:loading.OnCreate"}));
}

TEST_F(SceneLoadTest, AReferenceToADestroyedObjectIsNoLongerPresent) {
  world.LoadScene(kData / "scene_ok.json");
  auto holder = world.Find("Root")->FindComponent<Holder>();
  // No frame runs after this call, so the checks below require references to notice the
  // destruction immediately.
  world.Find("Panel")->Destroy();
  EXPECT_TRUE(holder->place.destroyed());
  // A reference whose target was destroyed is not empty: it was set once, and only IsPresent tells
  // that nothing is there now. Using it throws instead of reaching a dead object.
  EXPECT_FALSE(holder->label.empty());
  EXPECT_FALSE(platform::IsPresent(holder->label));
  EXPECT_THROW(holder->label->text(), platform::NullReferenceError);
}

struct BadScene {
  const char* file;
  // The part of the message after "<file>: ".
  const char* message;
};

// Deriving from the fixture gives every file in the table its own loop, world and trace.
class BadSceneTest : public SceneLoadTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneTest, RaisesDataErrorNamingFileAndFieldAndLeavesTheWorldAsItWas) {
  auto existing = world.CreateObject("Existing");
  const std::filesystem::path file = kData / "bad" / GetParam().file;
  try {
    world.LoadScene(file);
    // FAIL returns from the test, so the checks after the try block run only when the load has
    // thrown. An exception of another type is not caught here and fails the test as well.
    FAIL() << "no error for " << GetParam().file;
  } catch (const platform::DataError& e) {
    const std::string message = e.what();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  }
  ASSERT_EQ(world.objects().size(), 1u);
  EXPECT_EQ(world.objects().front(), existing);
  // Existing carries no probe, so any line in the trace would come from a component that the
  // failed load left behind, even one that waits for a frame to show itself.
  loop.RunFrame(0.1f);
  EXPECT_TRUE(trace.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneTest,
    ::testing::Values(
        BadScene{"missing.json", "file not found"}, BadScene{"malformed.json", "malformed JSON: "},
        BadScene{"no_objects.json", "object: unknown key"},
        BadScene{"unknown_key.json", "objects[0].activ: unknown key"},
        BadScene{"unknown_kind.json", "objects[0].components[0].type: unknown component type 'Test.Nowhere'"},
        BadScene{"not_a_component.json", "objects[0].components[0].type: 'TextAsset' is no component type"},
        BadScene{"unknown_field.json", "objects[0].components[0].fields.cuont: unknown field of Test.Holder"},
        BadScene{"wrong_type.json", "objects[0].components[0].fields.count: expected a whole number"},
        BadScene{"bad_vector.json", "objects[0].position: expected an array of 3 numbers"},
        BadScene{"duplicate_id.json", "objects[1].id: duplicate id 1, already used at objects[0].id"},
        BadScene{"unknown_id.json", "objects[0].components[1].fields.label: refers to unknown id 99"},
        BadScene{"wrong_kind_ref.json", "objects[0].components[0].fields.label: id 1 is a SceneObject, not a UI.Text"},
        BadScene{"component_as_object_ref.json",
                 "objects[0].components[0].fields.target: id 2 is a Test.Holder, not a SceneObject"},
        BadScene{"unknown_parent.json", "objects[0].parent: refers to unknown id 5"},
        BadScene{"parent_loop.json",
                 "objects[1].parent: 'Object' cannot be the parent of 'Object': the parent chain loops back"},
        BadScene{"missing_required.json", "objects[0].components[0]: a Test.NeedsText requires a UI.Text"},
        BadScene{"unknown_layer.json", "objects[0].layer: unknown layer name 'Nowhere'"}),
    [](const ::testing::TestParamInfo<BadScene>& info) {
      // The file's stem becomes the test's name, "bad_vector.json" giving "bad_vector". GoogleTest
      // takes only letters, digits and underscores there and wants each name once, so new files
      // must be named accordingly.
      return std::filesystem::path(info.param.file).stem().string();
    });

}  // namespace
}  // namespace scene_test
