/*
 * Registers observers on the shared message bus and records the order in which a post reaches
 * them. An observer is identified by a target address together with a message name. Several tests
 * change the observer list or post again from inside a callback, which pins down what a running
 * delivery does with such changes: removals count at once, additions wait for the next post, and
 * an inner post runs to its end first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/MessageBus.h"

using engine::MessageBus;

namespace {

// Each test uses its own message names, so observers left by other tests never interfere.
class MessageBusTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The callbacks capture the fixture or a test's locals, so leaving one on the shared bus
        // would let a later post run it on destroyed objects.
        for (const int* target : {&a_, &b_, &c_}) bus_->removeAllObservers(target);
    }
    MessageBus* bus_ = MessageBus::share();
    // Only the addresses matter, as three distinct targets; the values are not read.
    int a_ = 0, b_ = 0, c_ = 0;
    std::vector<std::string> calls_;
};

TEST_F(MessageBusTest, AMessageReachesOnlyObserversOfItsNameWithItsObject) {
    std::vector<intptr_t> seen;
    bus_->addObserver(&a_, "msgBusNameA", [&](intptr_t o) { seen.push_back(o); });
    bus_->addObserver(&b_, "msgBusNameB", [&](intptr_t) { calls_.push_back("b"); });
    bus_->post("msgBusNameA", 6);
    // A post without an object delivers 0.
    bus_->post("msgBusNameA");
    EXPECT_EQ(seen, (std::vector<intptr_t>{6, 0}));
    EXPECT_TRUE(calls_.empty());
}

TEST_F(MessageBusTest, RemovingATargetLeavesOtherTargetsOfTheSameName) {
    bus_->addObserver(&a_, "msgBusRemove", [&](intptr_t) { calls_.push_back("a"); });
    bus_->addObserver(&a_, "msgBusRemoveOther", [&](intptr_t) { calls_.push_back("a2"); });
    bus_->addObserver(&b_, "msgBusRemove", [&](intptr_t) { calls_.push_back("b"); });
    bus_->removeAllObservers(&a_);
    bus_->post("msgBusRemove");
    bus_->post("msgBusRemoveOther");
    EXPECT_EQ(calls_, (std::vector<std::string>{"b"}));
    bus_->removeObserver(&b_, "msgBusRemove");
    EXPECT_EQ(bus_->observerCount("msgBusRemove"), 0);
}

TEST_F(MessageBusTest, AnObserverMayRemoveItselfWhileTheMessageIsDelivered) {
    bus_->addObserver(&a_, "msgBusSelf", [&](intptr_t) {
        calls_.push_back("a");
        // This removes the callback that is still running. The observer after it must not be
        // skipped, and the second post finds b alone, which gives a, b, b.
        bus_->removeAllObservers(&a_);
    });
    bus_->addObserver(&b_, "msgBusSelf", [&](intptr_t) { calls_.push_back("b"); });
    bus_->post("msgBusSelf");
    bus_->post("msgBusSelf");
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(MessageBusTest, AnObserverRemovedByAnEarlierOneIsNotCalled) {
    bus_->addObserver(&a_, "msgBusOther", [&](intptr_t) {
        calls_.push_back("a");
        bus_->removeObserver(&b_, "msgBusOther");
    });
    bus_->addObserver(&b_, "msgBusOther", [&](intptr_t) { calls_.push_back("b"); });
    bus_->post("msgBusOther");
    EXPECT_EQ(calls_, (std::vector<std::string>{"a"}));
}

TEST_F(MessageBusTest, PostingFromAnObserverDeliversTheInnerMessageAtOnce) {
    bus_->addObserver(&a_, "msgBusOuter", [&](intptr_t o) {
        calls_.push_back("outer" + std::to_string(o));
        // With 1 posted, the inner observer gets 2 and finishes before this call returns, so its
        // entry falls between the two outer ones.
        bus_->post("msgBusInner", o + 1);
        calls_.push_back("outer done");
    });
    bus_->addObserver(&b_, "msgBusInner", [&](intptr_t o) { calls_.push_back("inner" + std::to_string(o)); });
    bus_->post("msgBusOuter", 1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"outer1", "inner2", "outer done"}));
}

TEST_F(MessageBusTest, AnObserverAddedDuringDeliveryWaitsForTheNextMessage) {
    bus_->addObserver(&a_, "msgBusAdd", [&](intptr_t) {
        calls_.push_back("a");
        bus_->addObserver(&c_, "msgBusAdd", [&](intptr_t) { calls_.push_back("c"); });
    });
    bus_->post("msgBusAdd");
    // Without this removal the second post would run a again and add c once more.
    bus_->removeObserver(&a_, "msgBusAdd");
    bus_->post("msgBusAdd");
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "c"}));
}

}  // namespace
