// The solver's Web Worker: answers the table's winnability questions, written by
// WinnabilityWire, with the rules' own checker (see src/web/WebSolver.h).
#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/WinnabilityWire.h"

extern "C" EMSCRIPTEN_KEEPALIVE void pyramidSolve(char* data, int size) {
    std::vector<int32_t> question(static_cast<size_t>(size > 0 ? size : 0) / sizeof(int32_t));
    if (!question.empty()) std::memcpy(question.data(), data, question.size() * sizeof(int32_t));
    std::vector<int32_t> answer = WinnabilityWire::answerWritten(question);
    emscripten_worker_respond(reinterpret_cast<char*>(answer.data()),
                              static_cast<int>(answer.size() * sizeof(int32_t)));
}

