/*
 * Each hook of a probe first writes a line to the current trace and then runs the test's scripted
 * action, so a line stands ahead of whatever its action causes. The trace is reached through one
 * pointer shared by the whole file, set by the Trace constructor and cleared by its destructor.
 * Without a trace the hooks still run their actions.
 */
#include "scene/probe.h"

#include "platform/loop/frame_loop.h"

namespace scene_test {

namespace {

// Not owned. The end of whichever Trace goes first clears it, so keep just one alive at a time.
Trace* g_trace = nullptr;

const char* PhaseName(platform::FramePhase phase) {
  switch (phase) {
    case platform::FramePhase::Begin:
      return "begin";
    case platform::FramePhase::Start:
      return "start";
    case platform::FramePhase::Physics:
      return "physics";
    case platform::FramePhase::Update:
      return "update";
    case platform::FramePhase::Render:
      return "render";
  }
  return "?";
}

}  // namespace

Trace::Trace() { g_trace = this; }
Trace::~Trace() { g_trace = nullptr; }
Trace* Trace::Current() { return g_trace; }

void Trace::Add(const std::string& what) {
  platform::FrameLoop* loop = platform::FrameLoop::Main();
  // Stays "-:-" when there is no main loop. Between frames the phase is not asked for: after one
  // frame the prefix is "1:outside".
  std::string when = "-:-";
  if (loop)
    when = std::to_string(loop->frame_count()) + ":" + (loop->in_frame() ? PhaseName(loop->phase()) : "outside");
  lines_.push_back(when + ":" + what);
}

namespace {

void Record(Probe& probe, const char* hook, const std::function<void(Probe&)>& action) {
  if (Trace* trace = Trace::Current()) trace->Add(probe.tag + "." + hook);
  if (action) action(probe);
}

}  // namespace

void Probe::Describe(platform::TypeBuilder<Probe>& type) { type.Field("tag", &Probe::tag); }
void Probe::OnCreate() { Record(*this, "OnCreate", on_create); }
void Probe::OnFirstFrame() { Record(*this, "OnFirstFrame", on_first_frame); }
void Probe::OnFrame() { Record(*this, "OnFrame", on_frame); }
void Probe::OnDestroy() { Record(*this, "OnDestroy", on_destroy); }

void Holder::Describe(platform::TypeBuilder<Holder>& type) {
  type.Base<Probe>()
      .Field("label", &Holder::label)
      .Field("target", &Holder::target)
      .Field("any", &Holder::any)
      .Field("place", &Holder::place)
      .Field("count", &Holder::count)
      .Field("title", &Holder::title)
      .Field("ratio", &Holder::ratio)
      .Field("names", &Holder::names)
      .Field("offset", &Holder::offset)
      .Field("note", &Holder::note);
}

// The label is looked at before the base hook, because the scripted action run there could change
// it.
void Holder::OnCreate() {
  label_present_at_creation = platform::IsPresent(label);
  Probe::OnCreate();
}

}  // namespace scene_test

TOVRA_REGISTER_TYPE(scene_test::Probe, "Test.Probe");
TOVRA_REGISTER_TYPE(scene_test::Holder, "Test.Holder");
TOVRA_REGISTER_TYPE(scene_test::NeedsText, "Test.NeedsText");
