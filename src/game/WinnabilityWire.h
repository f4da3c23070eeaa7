#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/SolverPosition.h"
#include "game/WinnabilityChecker.h"

// The winnability checker's questions and answers written as plain numbers, so that a checker
// in another module can answer them: in the browser, where there are no threads, the table's
// questions go to a Web Worker that runs the solver (src/web/SolverWorker.cpp).
namespace WinnabilityWire {

struct Question {
    WinnabilityAnswer::Kind kind = WinnabilityAnswer::Position;
    uint64_t ticket = 0;
    SolverRules rules;
    int64_t statesPerQuestion = WinnabilityChecker::kStatesPerQuestion;
    std::vector<SolverPosition> positions;
};

std::vector<int32_t> writeQuestion(const Question& question);
// Nothing when the numbers are not a whole question.
std::optional<Question> readQuestion(const std::vector<int32_t>& words);
std::vector<int32_t> writeAnswer(const WinnabilityAnswer& answer);
std::optional<WinnabilityAnswer> readAnswer(const std::vector<int32_t>& words);

// Answers a written question with an inline checker (the worker's side).
std::vector<int32_t> answerWritten(const std::vector<int32_t>& question);

}  // namespace WinnabilityWire
