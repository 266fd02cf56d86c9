#include "steps.h"
platform::Task<> sample::FlyIntoTeleporter() { co_return; }
