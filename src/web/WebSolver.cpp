/*
 * start() gives the checkers an offload that sends each question to the worker as 32-bit words,
 * and onReply() brings the answer back to the function that came with the question.
 */
#include "web/WebSolver.h"

#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/platform/Log.h"
#include "game/WinnabilityChecker.h"

namespace {

void onReply(char* data, int size, void* arg) {
    std::unique_ptr<WinnabilityChecker::Reply> reply(static_cast<WinnabilityChecker::Reply*>(arg));
    // Whole words only: 10 bytes give 2 words, and a size of zero or less gives an empty answer.
    std::vector<int32_t> words(static_cast<size_t>(size > 0 ? size : 0) / sizeof(int32_t));
    for (size_t i = 0; i < words.size(); ++i)
        std::memcpy(&words[i], data + i * sizeof(int32_t), sizeof(int32_t));
    (*reply)(words);
}

}  // namespace

void WebSolver::start() {
    const worker_handle worker = emscripten_create_worker("pyramid-solver-worker.js");
    if (worker < 0) {
        // No thread may be started in the page either: the questions go unanswered.
        engine::Log::warning("[solver] the solver's worker cannot be started; the sign and the hints stay off");
        WinnabilityChecker::setOffload([](std::vector<int32_t>, WinnabilityChecker::Reply) {});
        return;
    }
    WinnabilityChecker::setOffload([worker](std::vector<int32_t> question, WinnabilityChecker::Reply reply) {
        // The worker call carries only a plain pointer, so the reply function waits on the heap
        // until onReply() takes it over and frees it.
        auto* kept = new WinnabilityChecker::Reply(std::move(reply));
        emscripten_call_worker(worker, "pyramidSolve", reinterpret_cast<char*>(question.data()),
                               static_cast<int>(question.size() * sizeof(int32_t)), onReply, kept);
    });
}
