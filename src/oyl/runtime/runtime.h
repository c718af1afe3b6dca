// What runs before and after everything else. The runtime can start and stop any number of times
// in one process; no other thread of the module runs meanwhile.
#pragma once

#include <span>

namespace orv::oyl {

// Builds static objects and registers their destruction with AtShutdown().
using Initializer = void (*)();

// Runs the initialisers in order, skipping null entries. The first is CrtMgrInit().
void RuntimeStartup(std::span<const Initializer> initializers);

// Runs what was registered, newest first.
void RuntimeShutdown();

// Registers `destructor(object)` for the shut-down. False when there was no memory for the entry.
bool AtShutdown(void* object, void (*destructor)(void* object));

}  // namespace orv::oyl
