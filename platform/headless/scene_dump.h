// The scene tree as JSON for the automation's `dump` command: every node's
// engine type, game class, picture or text, geometry, tint and children in
// draw order, with its anchor point in design units.
#pragma once
#include <string>

#include "engine/scene/layer.h"
#include "platform/headless/trace_writer.h"

namespace plat {

Json dumpNode(eng::Node* n);
// {"t":T,"scene":CLASS,"root":NODE} on one line.
std::string dumpScene(double t, eng::Scene* running);
// The game class a scene stands for (a transition stands for its incoming scene).
std::string sceneClassOf(eng::Scene* s);

// Writes the dump to a file; false with a log line when it cannot.
bool writeDump(const std::string& path, double t, eng::Scene* running);

}  // namespace plat
