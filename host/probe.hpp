// Finds out who holds our address: nobody, a running instance of this host, or another program.
#pragma once

namespace tarnelo {

enum class PortHolder { nobody, instance, anotherProgram };

// Connects to the fixed address within the probe time-out and asks whoever accepts to name
// itself. Only an answer of ours, complete within the answer limit, counts as an instance:
// anything else that accepts is another program, and the browser must never be sent there.
PortHolder whoHoldsThePort();

}  // namespace tarnelo
