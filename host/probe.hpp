// Finds a running instance: anything that accepts a connection on our address counts as one.
#pragma once

namespace tarnelo {

// Connects to the fixed address, waiting at most the probe time-out; the connection is closed
// again at once.
bool anotherInstanceAnswers();

}  // namespace tarnelo
