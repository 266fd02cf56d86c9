/*
 * Checks what a reference reports as its object comes and goes. A reference does not keep its
 * object alive, so it can be empty, point to a living object, or point to one that was destroyed
 * or whose last owner let go. The tests hold the owners as shared pointers and compare the
 * references with them.
 */
#include "platform/core/ref.h"

#include <gtest/gtest.h>

#include "support/error_text.h"

namespace platform {
namespace {

class Thing : public Object {
 public:
  using Object::Object;
  int destroyed_calls = 0;
  int value = 7;

 protected:
  void OnDestroyed() override { ++destroyed_calls; }
};

TEST(RefTest, TellsEmptyFromDestroyedFromReleased) {
  Ref<Thing> empty;
  auto alive = std::make_shared<Thing>("alive");
  auto doomed = std::make_shared<Thing>("doomed");
  Ref<Thing> alive_ref = alive;
  Ref<Thing> doomed_ref = doomed;
  Ref<Thing> released_ref = std::make_shared<Thing>("released");  // owner gone at once
  // The local pointer still owns the object, so this case is destroyed without being released.
  doomed->Destroy();

  struct Case {
    const char* name;
    const Ref<Thing>& ref;
    // A released object counts as destroyed, not as empty: the reference was set once.
    bool empty, destroyed, present;
  } cases[] = {
      {"empty", empty, true, false, false},
      {"alive", alive_ref, false, false, true},
      {"destroyed", doomed_ref, false, true, false},
      {"released", released_ref, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.ref.empty(), c.empty);
    EXPECT_EQ(c.ref.destroyed(), c.destroyed);
    EXPECT_EQ(IsPresent(c.ref), c.present);
    if (c.present) {
      EXPECT_EQ(c.ref->value, 7);
    } else {
      EXPECT_THROW((void)c.ref->value, NullReferenceError);
    }
  }
}

TEST(RefTest, DestroyRunsItsHookOnce) {
  auto thing = std::make_shared<Thing>("x");
  thing->Destroy();
  thing->Destroy();
  EXPECT_EQ(thing->destroyed_calls, 1);
  EXPECT_TRUE(thing->destroyed());
  // An owning pointer is no proof of presence; the object behind it has been destroyed.
  EXPECT_FALSE(IsPresent(thing));
  EXPECT_FALSE(IsPresent(std::shared_ptr<Thing>()));
}

TEST(RefTest, NullAssignmentMakesEmptyAndEqualityFollowsTheObject) {
  auto a = std::make_shared<Thing>("a");
  Ref<Thing> r1 = a, r2 = a, r3;
  EXPECT_EQ(r1, r2);
  EXPECT_FALSE(r1 == r3);
  r1 = nullptr;
  EXPECT_TRUE(r1.empty());
  // A reference set to null equals one that was never set.
  EXPECT_EQ(r1, r3);
  Ref<Object> base = r2;
  EXPECT_EQ(base.lock(), a);
}

TEST(RefTest, AnUnsetReferenceNamesItsTypeReadably) {
  EXPECT_EQ(tovra_test::ErrorText<NullReferenceError>([] { Ref<Object>()->name(); }),
            "A reference to a platform::Object is used but has not been set.");
}

}  // namespace
}  // namespace platform
