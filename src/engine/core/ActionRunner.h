#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Node;

// Steps the actions of every running node once per frame (the director calls update before the
// scheduler). Nodes keep their own actions; this only lists the nodes that have some, in the
// order they first got one, so frames are deterministic.
class ActionRunner {
public:
    void update(float dt);

    // Lists / unlists a node (Node::runAction and the node's destructor do this).
    void attach(Node* node);
    void detach(Node* node);

    [[nodiscard]] size_t getTargetCount() const;
    // Whether a node in the running scene has an action to step (a delay counts: its end is
    // not known here).
    [[nodiscard]] bool hasRunningActions() const;
    // Drops every listed node without stopping its actions (director reset).
    void clear();

private:
    void compact();

    std::vector<Node*> targets_;
    bool updating_ = false;
};

}  // namespace engine
