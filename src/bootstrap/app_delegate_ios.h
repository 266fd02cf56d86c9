// AppDelegate_iOS: an empty class kept for the iOS build of the app; nothing refers to it.
#pragma once

class AppDelegate_iOS {
 public:
  AppDelegate_iOS() = default;
};
