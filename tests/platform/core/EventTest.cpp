/*
 * Checks how Event and Delegate add, remove, compare and call handlers. Handlers write a word and
 * the raised value to the journal, so its lines show who ran and in what order. A handler may be a
 * plain function, a member function bound to an object, or a lambda with or without an owning
 * component. Owned handlers stop with their component, and removal depends on what counts as an
 * equal handler.
 */
#include "platform/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TestComponents.h"

namespace zindelo {
namespace {

using Lines = std::vector<std::string>;
using ::testing::IsEmpty;

void heardA(int value) {
  note("A" + std::to_string(value));
}
void heardB(int value) {
  note("B" + std::to_string(value));
}

class EventTest : public CoreTest {};

TEST_F(EventTest, HandlerAddedTwiceRunsTwicePerRaise) {
  Event<int> event;
  event += &heardA;
  event += &heardA;
  event.raise(1);
  EXPECT_EQ(takeJournal(), (Lines{"A1", "A1"}));

  // One removal takes out one of the two equal entries, so the second raise still gives one line.
  event -= &heardA;
  event.raise(2);
  EXPECT_EQ(takeJournal(), Lines{"A2"});
}

TEST_F(EventTest, RemoveTakesOutTheLastEqualHandler) {
  Event<int> event;
  event += &heardA;
  event += &heardB;
  event += &heardA;
  // From A, B, A the last A goes and A, B is left. Taking out the first would leave B, A and give
  // B1 before A1.
  event -= &heardA;
  event.raise(1);
  EXPECT_EQ(takeJournal(), (Lines{"A1", "B1"}));
}

// Handlers that change the event they are called from.
struct Meddler {
  Event<int>& event;
  bool added = false;

  void removesItself(int v) {
    note("self" + std::to_string(v));
    event -= {this, &Meddler::removesItself};
  }
  void removesLater(int v) {
    note("remover" + std::to_string(v));
    event -= {this, &Meddler::later};
  }
  void later(int v) { note("later" + std::to_string(v)); }
  void adds(int v) {
    note("adder" + std::to_string(v));
    // exchange returns the old flag, false on the first call only, so addedLate is subscribed once
    // however often the event is raised.
    if (!std::exchange(added, true)) event += {this, &Meddler::addedLate};
  }
  void addedLate(int v) { note("added" + std::to_string(v)); }
};

TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
  Event<int> event;
  Meddler m{event};
  event += {&m, &Meddler::removesItself};
  event += {&m, &Meddler::removesLater};
  event += {&m, &Meddler::later};
  event += {&m, &Meddler::adds};

  // The first raise runs the four handlers present when it began: later still runs although the
  // handler before it removed it, and addedLate has to wait. In the second, self and later are
  // gone, removing later again changes nothing, and addedLate runs last.
  event.raise(1);
  EXPECT_EQ(takeJournal(), (Lines{"self1", "remover1", "later1", "adder1"}));
  event.raise(2);
  EXPECT_EQ(takeJournal(), (Lines{"remover2", "adder2", "added2"}));
}

class Listener : public Component {
 public:
  void heard(int v) { note("heard" + std::to_string(v)); }
};

TEST_F(EventTest, HandlerBoundToADestroyedComponentIsNotCalledAndIsDropped) {
  // Each way of binding is tried with each way of removing the component, four combinations in
  // all, with a new listener and event for each.
  struct Binding {
    const char* kind;
    std::function<void(Event<int>&, Listener&)> subscribe;
  };
  const std::vector<Binding> bindings{{"member function",
                                       [](Event<int>& e, Listener& l) {
                                         e += {&l, &Listener::heard};
                                       }},
                                      {"lambda it owns", [](Event<int>& e, Listener& l) {
                                         // The lambda holds a reference to the listener, so it
                                         // must not run once the listener is gone. Passing the
                                         // listener as owner is what ties the two lifetimes
                                         // together.
                                         e.add(&l, [&l](int v) { l.heard(v); });
                                       }}};
  const std::vector<std::pair<const char*, std::function<void(Listener&)>>> removals{
      {"component destroyed", [](Listener& l) { destroy(l); }},
      {"its object destroyed", [](Listener& l) { destroy(l.sceneObject()); }},
  };
  for (auto& [kind, subscribe] : bindings) {
    for (auto& [how, remove] : removals) {
      SCOPED_TRACE(std::string(kind) + ", " + how);
      Listener& listener = *scene().createObject("Listener").addComponent<Listener>();
      Event<int> event;
      subscribe(event, listener);

      remove(listener);
      event.raise(1);  // still there until the end of the frame
      EXPECT_EQ(takeJournal(), Lines{"heard1"});
      engine.runFrame();
      // Asked before the second raise, so a handler whose owner is gone must not count as a
      // subscriber even when no raise has come since.
      EXPECT_FALSE(event.hasSubscribers());
      event.raise(2);
      EXPECT_THAT(takeJournal(), IsEmpty());
      EXPECT_EQ(event.count(), 0u);
    }
  }
}

TEST_F(EventTest, LambdaWithoutAnOwnerOutlivesTheComponentThatAddedIt) {
  Listener& listener = *scene().createObject("Listener").addComponent<Listener>();
  Event<int> event;
  // This lambda touches no component, so it can go on running without an owner.
  event += Delegate<int>([](int v) { note("unowned" + std::to_string(v)); });
  event.add(&listener, [](int v) { note("owned" + std::to_string(v)); });

  destroy(listener);
  engine.runFrame();
  event.raise(1);
  EXPECT_EQ(takeJournal(), Lines{"unowned1"});
  EXPECT_EQ(event.count(), 1u);
}

TEST_F(EventTest, OwnedLambdaEqualsOnlyItsCopies) {
  Listener& listener = *scene().createObject("Listener").addComponent<Listener>();
  auto heard = [](int v) { note("owned" + std::to_string(v)); };
  Delegate<int> handler(&listener, heard);
  Delegate<int> copy = handler;
  EXPECT_TRUE(handler == copy);
  // The same lambda with the same owner still makes a different handler when it is wrapped anew.
  // Code that wants to unsubscribe a lambda must keep the delegate it added, or a copy.
  EXPECT_FALSE(handler == Delegate<int>(&listener, heard));
  EXPECT_FALSE(handler == Delegate<int>(heard));

  Event<int> event;
  event += handler;
  // Matches nothing in the event, so the handler stays and the raise below still reaches it.
  event -= Delegate<int>(&listener, heard);
  event.raise(1);
  EXPECT_EQ(takeJournal(), Lines{"owned1"});
  event -= copy;
  EXPECT_EQ(event.count(), 0u);
}

TEST_F(EventTest, LambdaHandlerEqualsOnlyItsCopies) {
  auto plain = [](int v) { note("plain" + std::to_string(v)); };
  std::string prefix = "captured";
  auto capturing = [&prefix](int v) { note(prefix + std::to_string(v)); };
  struct Case {
    const char* kind;
    // Wraps the lambda anew on each call, which gives the unequal handler the test needs. A plain
    // function differs here: writing &heardA again does remove it.
    std::function<Delegate<int>()> make;
    std::string heard;
  };
  const std::vector<Case> cases{
      {"without captures", [&] { return Delegate<int>(plain); }, "plain1"},
      {"with captures", [&] { return Delegate<int>(capturing); }, "captured1"},
  };
  for (auto& [kind, make, heard] : cases) {
    SCOPED_TRACE(kind);
    Delegate<int> handler = make();
    Delegate<int> copy = handler;
    Delegate<int> sameLambdaAgain = make();
    EXPECT_TRUE(handler == copy);
    EXPECT_FALSE(handler == sameLambdaAgain);

    Event<int> event;
    event += handler;
    event -= sameLambdaAgain;
    event.raise(1);
    EXPECT_EQ(takeJournal(), Lines{heard});
    event -= copy;
    event.raise(2);
    EXPECT_THAT(takeJournal(), IsEmpty());
  }
}

}  // namespace
}  // namespace zindelo
