// The event bus on one thread: listener sets, type lookups, subscription by type and
// subtypes, priorities, filters, dead and filtered messages, error handlers, weak
// listeners, and handlers that subscribe, unsubscribe and publish.

#include "app/shell/bus/MessageBus.h"
#include "app/shell/bus/ReflectionUtils.h"

#include "engine/utils/reflect/Define.h"

#include <typeinfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace test_bus {

using namespace velmoria::shell::bus;
using ruv::Class;
using ruv::make;
using ruv::Object;
using ruv::Ref;
using ruv::String;
namespace reflect = ruv::utils::reflect;

namespace {
// The dynamic type of an object reached through a call (typeid of a plain reference).
template <class T>
const std::type_info& dynamicType(const T& value) {
    return typeid(value);
}

// Handlers append "name:what" here in the order they run, so comparing the whole vector checks
// both who was called and in which order. It is global and unlocked, which suits handlers running
// on the test's thread; each BusTest starts by clearing it.
std::vector<std::string> g_log;

struct J {
    virtual ~J() = default;
};
struct I : J {};
// The value steers some listeners: OddOnly accepts 3 and refuses 2, and Reentrant changes its
// subscriptions on 1.
struct Msg : Object {
    explicit Msg(int v = 0) : value(v) {}
    int value;
};
struct SubMsg : Msg {};
// Reaches Msg through its base class and J only through I, so type lookups have to follow both
// classes and the interfaces of interfaces.
struct TaggedMsg : SubMsg, I {};
struct Other : Object {};

struct Named : Object {
    std::string name;
    explicit Named(std::string n) : name(std::move(n)) {}
    void note(const std::string& what) { g_log.push_back(name + ":" + what); }
};

struct AllMsg : Named {
    using Named::Named;
    void onMsg(Ref<Msg>) { note("msg"); }
};
struct ExactMsg : Named {
    using Named::Named;
    void onMsg(Ref<Msg>) { note("exact"); }
};
// Declared in the order 0, 20, 10, which is neither the expected 20, 10, 0 nor its reverse, so a
// pass can't come from declaration order.
struct Prio : Named {
    using Named::Named;
    void p0(Ref<Msg>) { note("0"); }
    void p20(Ref<Msg>) { note("20"); }
    void p10(Ref<Msg>) { note("10"); }
};
// Notes before it throws, so the log proves that the handler ran even though the call failed.
struct Failing : Named {
    using Named::Named;
    void onMsg(Ref<Msg>) {
        note("fail");
        throw ruv::StateError(u"boom");
    }
};
struct Dead : Named {
    using Named::Named;
    // Logs the type of the wrapped message, not of the wrapper. The name is the one typeid gives,
    // so expectations must build it with typeid too.
    void onDead(Ref<DeadMessage> d) { note(std::string("dead:") + dynamicType(*d->getMessage()).name()); }
    void onFiltered(Ref<FilteredMessage>) { note("filtered"); }
};
// Only good can receive a message: twoArgs has one parameter too many and disabled is registered
// as switched off.
struct Mixed : Named {
    using Named::Named;
    void good(Ref<Msg>) { note("good"); }
    void twoArgs(Ref<Msg>, Ref<Msg>) { note("two"); }
    void disabled(Ref<Msg>) { note("disabled"); }
};
struct Base : Named {
    using Named::Named;
    virtual void onMsg(Ref<Msg>) { note("base"); }
};
struct Derived : Base {
    using Base::Base;
    void onMsg(Ref<Msg>) override { note("derived"); }
};
struct OddOnly : IMessageFilter {
    bool accepts(const Ref<Object>& m, const MessageHandler&) override {
        // The cast gives null for anything that isn't a Msg, so such messages are refused before
        // the value is read.
        auto msg = ruv::dynamicRef<Msg>(m);
        return msg && msg->value % 2 == 1;
    }
};
struct Filtered : Named {
    using Named::Named;
    void odd(Ref<Msg>) { note("odd"); }
    void all(Ref<Msg>) { note("all"); }
};
struct Envelope : Named {
    using Named::Named;
    // The handler takes the envelope rather than a message type; which types reach it is set where
    // the class is registered, in registerTypes.
    void onEnvelope(Ref<MessageEnvelope> e) {
        note(std::string("env:") + (ruv::dynamicRef<Msg>(e->getMessage()) ? "msg" : "other"));
    }
};
struct Conditional : Named {
    using Named::Named;
    void onMsg(Ref<Msg>) { note("cond"); }
};
struct StrongL : Named {
    using Named::Named;
    void onMsg(Ref<Msg>) { note("strong"); }
};
struct Catchall : Named {
    using Named::Named;
    void onAny(Ref<Object>) { note("any"); }
};
// Its method takes a Msg but is registered without a handler annotation, so the bus finds nothing
// to subscribe.
struct NoHandlers : Object {
    void onMsg(Ref<Msg>) {}
};

// Changes subscriptions and publishes from inside its handler.
struct Reentrant : Named {
    using Named::Named;
    // Not owned, and null by default; a Reentrant without a bus just logs.
    MessageBus* bus = nullptr;
    Ref<Object> toAdd;
    void onMsg(Ref<Msg> m) {
        note("re");
        if (m->value == 1 && bus) {
            // Unsubscribing comes before the nested publish, so this object's own onOther doesn't
            // receive the Other it sends. Another subscribed Reentrant does.
            bus->unsubscribe(this);
            bus->subscribe(toAdd);
            bus->publish(make<Other>());
        }
    }
    void onOther(Ref<Other>) { note("other"); }
};

void registerTypes() {
    // The fixture and the plain type lookup tests both call this, in whatever order they are run,
    // so the flag keeps the types from being defined twice in one process.
    static bool done = false;
    if (done) return;
    done = true;
    registerBusClasses();
    auto pub = reflect::Modifier::Public;
    reflect::define<J>(u"test.bus.J").asInterface();
    reflect::define<I>(u"test.bus.I").asInterface().implements<J>();
    reflect::define<Msg>(u"test.bus.Msg");
    reflect::define<SubMsg>(u"test.bus.SubMsg").base<Msg>();
    reflect::define<TaggedMsg>(u"test.bus.TaggedMsg").base<SubMsg>().implements<I>();
    reflect::define<Other>(u"test.bus.Other");
    reflect::define<Named>(u"test.bus.Named");
    reflect::define<AllMsg>(u"test.bus.AllMsg").base<Named>().method(u"onMsg", &AllMsg::onMsg, pub, {handler()});
    reflect::define<ExactMsg>(u"test.bus.ExactMsg")
        .base<Named>()
        .method(u"onMsg", &ExactMsg::onMsg, pub, {handler()->withRejectSubtypes()});
    reflect::define<Prio>(u"test.bus.Prio")
        .base<Named>()
        .method(u"p0", &Prio::p0, pub, {handler()})
        .method(u"p20", &Prio::p20, pub, {handler()->withPriority(20)})
        .method(u"p10", &Prio::p10, pub, {handler()->withPriority(10)});
    reflect::define<Failing>(u"test.bus.Failing").base<Named>().method(u"onMsg", &Failing::onMsg, pub, {handler()});
    reflect::define<Dead>(u"test.bus.Dead")
        .base<Named>()
        .method(u"onDead", &Dead::onDead, pub, {handler()})
        .method(u"onFiltered", &Dead::onFiltered, pub, {handler()});
    reflect::define<Mixed>(u"test.bus.Mixed")
        .base<Named>()
        .method(u"good", &Mixed::good, pub, {handler()})
        .method(u"twoArgs", &Mixed::twoArgs, pub, {handler()})
        .method(u"disabled", &Mixed::disabled, pub, {handler()->withEnabled(false)});
    // The priority of 5 is declared on the base method alone;
    // DerivedOverrideKeepsTheBaseDeclaration relies on it lying between the 0 and 10 of Prio.
    reflect::define<Base>(u"test.bus.Base").base<Named>().method(u"onMsg", &Base::onMsg, pub,
                                                                 {handler()->withPriority(5)});
    // The override is registered without a handler annotation on purpose: delivery to a Derived
    // has to come from the declaration on Base.
    reflect::define<Derived>(u"test.bus.Derived").base<Base>().method(u"onMsg", &Derived::onMsg);
    // Filter::of names just the type, with no instance, so the filter's constructor is registered
    // with it.
    reflect::define<OddOnly>(u"test.bus.OddOnly").ctor();
    reflect::define<Filtered>(u"test.bus.Filtered")
        .base<Named>()
        .method(u"odd", &Filtered::odd, pub, {handler()->withFilter(Filter::of<OddOnly>())})
        .method(u"all", &Filtered::all, pub, {handler()});
    // The handler's parameter is the envelope, so the accepted message types are listed in
    // Enveloped. OddOnly judges the wrapped message: a Msg of 3 gets through, while a Msg of 2 or
    // an Other does not.
    reflect::define<Envelope>(u"test.bus.Envelope")
        .base<Named>()
        .method(u"onEnvelope", &Envelope::onEnvelope, pub,
                {handler()->withFilter(Filter::of<OddOnly>()),
                 make<Enveloped>(std::vector<const Class*>{&Class::of<Msg>(), &Class::of<Other>()})});
    reflect::define<Conditional>(u"test.bus.Conditional")
        .base<Named>()
        .method(u"onMsg", &Conditional::onMsg, pub, {handler()->withCondition(u"msg.value > 1")});
    // The Listener annotation asks the bus for a strong reference; the listeners registered
    // without it are held weakly.
    reflect::define<StrongL>(u"test.bus.StrongL")
        .base<Named>()
        .method(u"onMsg", &StrongL::onMsg, pub, {handler()})
        .annotate(make<Listener>(References::Strong));
    reflect::define<Catchall>(u"test.bus.Catchall").base<Named>().method(u"onAny", &Catchall::onAny, pub, {handler()});
    reflect::define<NoHandlers>(u"test.bus.NoHandlers").method(u"onMsg", &NoHandlers::onMsg);
    reflect::define<Reentrant>(u"test.bus.Reentrant")
        .base<Named>()
        .method(u"onMsg", &Reentrant::onMsg, pub, {handler()})
        .method(u"onOther", &Reentrant::onOther, pub, {handler()});
}

// The handler's lambda keeps this object's address, so an Errors must stay where it was built: the
// handler in a copy would still fill the original's list.
struct Errors {
    std::vector<PublicationError> seen;
    Ref<IPublicationErrorHandler> handler = errorHandlerOf([this](const PublicationError& e) { seen.push_back(e); });
};

String causeText(const std::exception_ptr& e) {
    // Rethrowing is the way to look inside an exception_ptr, so the pointer must not be null.
    // Anything that isn't a Throwable gives "?".
    try {
        std::rethrow_exception(e);
    } catch (const ruv::Throwable& t) {
        return t.getMessage();
    } catch (...) {
        return u"?";
    }
}

class BusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerTypes(); }
    void SetUp() override {
        g_log.clear();
        // Each test gets its own bus with this handler registered first, so tests that count error
        // handlers start from one.
        bus.addErrorHandler(errors.handler);
    }
    // A copy, so a test can keep one delivery's log, clear g_log and compare the next delivery
    // with it.
    std::vector<std::string> log() const { return g_log; }

    MessageBus bus;
    Errors errors;
};

// ---- listener sets ----

std::vector<Object*> walk(AbstractConcurrentSet& set) {
    // Raw pointers keep nothing alive, so walking a weak set doesn't change how long its elements
    // live.
    std::vector<Object*> out;
    for (auto it = set.iterator(); it.hasNext();) out.push_back(it.next().get());
    return out;
}

TEST(ConcurrentSet, NewestFirstNoDuplicatesNullIgnored) {
    StrongConcurrentSet s;
    auto a = make<Object>(), b = make<Object>(), c = make<Object>();
    s.add(a);
    s.add(b);
    // Adding a again neither duplicates it nor moves it to the front: after a, b, a, c, b the walk
    // still gives c, b, a.
    s.add(a);
    s.add(nullptr);
    s.addAll({c, nullptr, b});
    EXPECT_EQ(s.size(), 3);
    EXPECT_EQ(walk(s), (std::vector<Object*>{c.get(), b.get(), a.get()}));
    EXPECT_FALSE(s.remove(make<Object>().get()));
    EXPECT_TRUE(s.remove(b.get()));
    EXPECT_FALSE(s.remove(b.get()));
    EXPECT_FALSE(s.contains(b.get()));
    EXPECT_EQ(walk(s), (std::vector<Object*>{c.get(), a.get()}));
}

// The set holds A, B, C, so a walk gives C, B, A. An element the walk already stands on is still
// returned after its removal, while one further on is skipped. With B removed before the first
// step the result is "CA"; removed after C was returned, B is the current element and the result
// is "CBA".
TEST(ConcurrentSet, ChangesDuringAWalk) {
    struct Case {
        const char* what;
        int removeAfter;  // elements returned before B is removed
        char removed;
        std::string expected;
    };
    const Case cases[] = {
        {"B before C was returned", 0, 'B', "CA"},
        {"B while the walk stands on it", 1, 'B', "CBA"},
        {"C right after it was returned", 1, 'C', "CBA"},
        {"A before it was reached", 1, 'A', "CB"},
    };
    for (const auto& k : cases) {
        for (bool weak : {false, true}) {
            std::unique_ptr<AbstractConcurrentSet> s;
            if (weak) s = std::make_unique<WeakConcurrentSet>();
            else s = std::make_unique<StrongConcurrentSet>();
            auto a = make<Named>("A"), b = make<Named>("B"), c = make<Named>("C");
            s->add(a);
            s->add(b);
            s->add(c);
            std::string got;
            int returned = 0;
            // Taken before any change, so even with removeAfter at 0 the walk already stands on C.
            auto it = s->iterator();
            auto d = make<Named>("D");
            while (true) {
                // Tested before hasNext, so a removal at 0 happens before the first element is
                // returned. The count grows on every pass, so this branch is entered once per
                // walk.
                if (returned == k.removeAfter) {
                    Object* victim = k.removed == 'A' ? a.get() : k.removed == 'B' ? b.get() : c.get();
                    EXPECT_TRUE(s->remove(victim));
                    s->add(d);  // added during the walk: not visited by it
                }
                if (!it.hasNext()) break;
                got += static_cast<Named*>(it.next().get())->name;
                ++returned;
            }
            EXPECT_EQ(got, k.expected) << k.what << (weak ? " (weak)" : " (strong)");
            // A new walk starts with D, which shows that the addition took effect and was merely
            // hidden from the running walk.
            EXPECT_EQ(static_cast<Named*>(s->iterator().next().get())->name, "D");
        }
    }
}

TEST(ConcurrentSet, WeakSetDropsElementsThatWent) {
    WeakConcurrentSet s;
    auto keep = make<Named>("keep");
    auto gone = make<Named>("gone");
    Object* goneRaw = gone.get();
    s.add(keep);
    s.add(gone);
    auto it = s.iterator();  // stands on "gone"
    gone.reset();
    // The object is gone, so goneRaw serves as an address to look up and is not dereferenced.
    EXPECT_FALSE(s.contains(goneRaw));
    EXPECT_EQ(s.size(), 1);
    ASSERT_TRUE(it.hasNext());
    // The iterator stood on "gone" without keeping it alive, so it moves on to the next living
    // element.
    EXPECT_EQ(it.next().get(), keep.get());
    EXPECT_FALSE(it.hasNext());
    EXPECT_EQ(walk(s), std::vector<Object*>{keep.get()});
    // The strong set keeps what it holds alive.
    StrongConcurrentSet strong;
    WeakConcurrentSet weakView;
    {
        auto held = make<Named>("held");
        strong.add(held);
        weakView.add(held);
    }
    // After the scope ends the strong set holds the only owning reference, so a size of 1 in the
    // weak set proves that the object still lives.
    EXPECT_EQ(weakView.size(), 1);
    EXPECT_EQ(strong.size(), 1);
}

// ---- type lookups ----

TEST(ReflectionUtilsTest, SuperclassesOfADerivedMessage) {
    // Plain tests don't run the fixture's suite setup, so they register the types themselves.
    registerTypes();
    auto supers = ReflectionUtils::getSuperclasses(Class::of<TaggedMsg>());
    auto has = [&](const Class& c) { return std::find(supers.begin(), supers.end(), &c) != supers.end(); };
    EXPECT_TRUE(has(Class::of<SubMsg>()));
    EXPECT_TRUE(has(Class::of<Msg>()));
    EXPECT_TRUE(has(Class::of<I>()));
    EXPECT_TRUE(has(Class::of<J>()));
    EXPECT_TRUE(has(Class::of<Object>()));
    EXPECT_FALSE(has(Class::of<TaggedMsg>()));
    EXPECT_EQ(supers.size(), 5u);
}

TEST(ReflectionUtilsTest, OverridesNeedTheSameParameters) {
    registerTypes();
    // The indexes follow the order of the method calls in registerTypes: for Mixed, 0 is good and
    // 1 is twoArgs. Reordering those calls changes what this test compares.
    const MethodInfo* base = Class::of<Base>().getDeclaredMethodInfos()[0];
    const MethodInfo* derived = Class::of<Derived>().getDeclaredMethodInfos()[0];
    const MethodInfo* mixedGood = Class::of<Mixed>().getDeclaredMethodInfos()[0];
    const MethodInfo* mixedTwo = Class::of<Mixed>().getDeclaredMethodInfos()[1];
    EXPECT_TRUE(ReflectionUtils::isOverriddenBy(*base, *derived));
    EXPECT_FALSE(ReflectionUtils::isOverriddenBy(*derived, *base));
    EXPECT_FALSE(ReflectionUtils::isOverriddenBy(*mixedGood, *mixedTwo));  // same class
    EXPECT_EQ(ReflectionUtils::getOverridingMethod(*base, Class::of<Derived>()), derived);
    // The search doesn't count the method itself: on the declaring class there is no override, and
    // the answer is null.
    EXPECT_EQ(ReflectionUtils::getOverridingMethod(*base, Class::of<Base>()), nullptr);
    auto handlers = ReflectionUtils::getMethods(
        [](const MethodInfo& m) { return ReflectionUtils::getAnnotation<Handler>(m) != nullptr; },
        Class::of<Derived>());
    // Asked about Derived, the lookup also goes up to Base. It returns only the base method,
    // because the override carries no Handler annotation.
    EXPECT_EQ(handlers, std::vector<const MethodInfo*>{base});
}

// ---- subscription and delivery ----

TEST_F(BusTest, SubtypesInterfacesAndExactTypes) {
    auto all = make<AllMsg>("all");
    auto exact = make<ExactMsg>("exact");
    bus.subscribe(all);
    bus.subscribe(exact);
    struct Case {
        Ref<Object> message;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {make<Msg>(), {"all:msg", "exact:exact"}},
        {make<SubMsg>(), {"all:msg"}},
        {make<TaggedMsg>(), {"all:msg"}},
    };
    for (const auto& k : cases) {
        g_log.clear();
        bus.publish(k.message);
        auto got = log();
        // Sorted because the two listeners have equal priority and this test makes no claim about
        // their order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, k.expected) << dynamicType(*k.message).name();
    }
    EXPECT_TRUE(errors.seen.empty());
}

TEST_F(BusTest, TheRootTypeReceivesEveryMessage) {
    auto c = make<Catchall>("c");
    bus.subscribe(c);
    bus.publish(make<Other>());
    bus.publish(make<TaggedMsg>());
    EXPECT_EQ(log(), (std::vector<std::string>{"c:any", "c:any"}));
}

TEST_F(BusTest, PrioritiesRunHighestFirst) {
    auto p = make<Prio>("p");
    bus.subscribe(p);
    for (int i = 0; i < 3; ++i) {
        g_log.clear();
        // A SubMsg reaches these Msg handlers as a subtype, so the order is checked across the
        // subtype lookup as well.
        bus.publish(make<SubMsg>());
        EXPECT_EQ(log(), (std::vector<std::string>{"p:20", "p:10", "p:0"}));
    }
}

TEST_F(BusTest, EqualPrioritiesKeepOneOrderAndEachHandlerRunsOnce) {
    auto a = make<AllMsg>("a");
    auto b = make<AllMsg>("b");
    auto e = make<ExactMsg>("e");
    bus.subscribe(a);
    bus.subscribe(b);
    bus.subscribe(e);
    bus.publish(make<Msg>());
    auto first = log();
    ASSERT_EQ(first.size(), 3u);
    for (int i = 0; i < 5; ++i) {
        g_log.clear();
        bus.publish(make<Msg>());
        EXPECT_EQ(log(), first);
    }
    // Listeners of one subscription: the latest subscribed first.
    auto ia = std::find(first.begin(), first.end(), "a:msg") - first.begin();
    auto ib = std::find(first.begin(), first.end(), "b:msg") - first.begin();
    // b comes directly before a, with e not between them: listeners of one class run as one group,
    // wherever e's group stands.
    EXPECT_EQ(ib + 1, ia);
}

TEST_F(BusTest, SubscribeTwiceUnsubscribeTwice) {
    auto a = make<AllMsg>("a");
    bus.subscribe(a);
    // The second subscribe adds nothing: one message gives one entry, and a single unsubscribe is
    // enough to remove the listener.
    bus.subscribe(a);
    bus.publish(make<Msg>());
    EXPECT_EQ(log(), std::vector<std::string>{"a:msg"});
    EXPECT_TRUE(bus.unsubscribe(a));
    EXPECT_FALSE(bus.unsubscribe(a));
    EXPECT_FALSE(bus.unsubscribe(nullptr));
    EXPECT_FALSE(bus.unsubscribe(make<Other>()));
    auto none = make<NoHandlers>();
    bus.subscribe(none);
    // False even after subscribe, because a class without handlers is never entered.
    EXPECT_FALSE(bus.unsubscribe(none));
}

TEST_F(BusTest, DeadAndFilteredMessages) {
    auto dead = make<Dead>("d");
    bus.subscribe(dead);
    // No subscription for Other at all: a dead message wrapping it.
    bus.publish(make<Other>());
    EXPECT_EQ(log(), std::vector<std::string>{std::string("d:dead:") + typeid(Other).name()});

    // A class whose listeners all went: filtered, delivered as FilteredMessage.
    g_log.clear();
    auto a = make<AllMsg>("a");
    bus.subscribe(a);
    // Unsubscribing empties the subscription for AllMsg but leaves it in place. Msg therefore
    // still finds a subscription, and the message counts as filtered rather than dead.
    bus.unsubscribe(a);
    bus.publish(make<Msg>());
    EXPECT_EQ(log(), std::vector<std::string>{"d:filtered"});

    // Without dead-message handlers: dropped silently, the publication still ends.
    ASSERT_TRUE(bus.unsubscribe(dead));
    g_log.clear();
    auto p = bus.createMessagePublication(make<Other>());
    EXPECT_TRUE(p->isDeadEvent());
    p->execute();
    EXPECT_TRUE(p->isFinished());
    // A dead message that itself finds no handler must not be wrapped in another one, or
    // publishing would never end.
    bus.publish(make<DeadMessage>(make<Other>()));
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(errors.seen.empty());
}

TEST_F(BusTest, FailingHandlerIsReportedAndOthersStillRun) {
    auto first = make<Failing>("f1");
    auto second = make<Failing>("f2");
    auto other = make<AllMsg>("a");
    bus.subscribe(first);
    bus.subscribe(second);
    bus.subscribe(other);
    auto msg = make<Msg>();
    bus.publish(msg);  // nothing reaches the publisher
    auto got = log();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"a:msg", "f1:fail", "f2:fail"}));
    // Both failures are reported one by one, and the exception from the first doesn't stop the
    // second Failing or the AllMsg listener.
    ASSERT_EQ(errors.seen.size(), 2u);
    const PublicationError& e = errors.seen[0];
    EXPECT_EQ(e.getMessage(), String(u"Error during invocation of message handler. Message handler threw exception"));
    EXPECT_EQ(e.getHandler(), Class::of<Failing>().getDeclaredMethodInfos()[0]);
    EXPECT_EQ(e.getListener().get(), static_cast<Object*>(second.get()));  // latest subscribed first
    EXPECT_EQ(e.getPublishedObject().get(), static_cast<Object*>(msg.get()));
    EXPECT_EQ(causeText(e.getCause()), String(u"boom"));
    String text = e.toString();
    EXPECT_TRUE(text.startsWith(u"PublicationError{\n\tcause="));
    EXPECT_NE(text.toUtf8().find("\tmessage='Error during invocation"), std::string::npos);
}

TEST_F(BusTest, ErrorHandlersInOrderAndNoneMeansSilence) {
    std::vector<int> order;
    bus.addErrorHandler(errorHandlerOf([&](const PublicationError&) { order.push_back(2); }));
    auto f = make<Failing>("f");
    bus.subscribe(f);
    bus.publish(make<Msg>());
    EXPECT_EQ(errors.seen.size(), 1u);
    EXPECT_EQ(order, std::vector<int>{2});
    // The reference is a live view: its snapshot has 2 handlers here, the fixture's and the one
    // above, and 3 after the next addErrorHandler.
    const ErrorHandlerList& view = bus.getRegisteredErrorHandlers();
    EXPECT_EQ(view.snapshot()->size(), 2u);
    bus.addErrorHandler(errorHandlerOf([](const PublicationError&) {}));
    EXPECT_EQ(view.snapshot()->size(), 3u);

    MessageBus quiet;
    quiet.subscribe(f);
    quiet.publish(make<Msg>());  // no handler: dropped
    // Still 1, since error handlers belong to one bus and the failure on quiet doesn't reach this
    // one's.
    EXPECT_EQ(errors.seen.size(), 1u);
}

TEST_F(BusTest, WeakListenersGoWithTheirOwner) {
    auto a = make<AllMsg>("a");
    bus.subscribe(a);
    bus.publish(make<Msg>());
    // Drops the last strong reference. The subscription stays without a living listener, so the
    // next Msg is reported as filtered.
    a.reset();
    auto dead = make<Dead>("d");
    bus.subscribe(dead);
    g_log.clear();
    bus.publish(make<Msg>());
    EXPECT_EQ(log(), std::vector<std::string>{"d:filtered"});
}

TEST_F(BusTest, StrongListenersStay) {
    Object* raw;
    {
        auto s = make<StrongL>("s");
        // The bus alone keeps the object alive after this scope, and that is what makes the
        // pointer usable for the unsubscribe below.
        raw = s.get();
        bus.subscribe(s);
    }
    bus.publish(make<Msg>());
    EXPECT_EQ(log(), std::vector<std::string>{"s:strong"});
    EXPECT_TRUE(bus.unsubscribe(Ref<Object>(raw)));
}

TEST_F(BusTest, InvalidAndDisabledHandlersAreSkipped) {
    auto m = make<Mixed>("m");
    // Only subscribe is captured, because the complaint about twoArgs is printed while the
    // handlers are being read, not when a message is published.
    testing::internal::CaptureStdout();
    bus.subscribe(m);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Found no or more than one parameter in messageHandler [twoArgs]. A messageHandler must define "
                       "exactly one parameter"),
              std::string::npos);
    bus.publish(make<Msg>());
    EXPECT_EQ(log(), std::vector<std::string>{"m:good"});
}

TEST_F(BusTest, DerivedOverrideKeepsTheBaseDeclaration) {
    auto d = make<Derived>("d");
    auto p = make<Prio>("p");
    bus.subscribe(d);
    bus.subscribe(p);
    bus.publish(make<Msg>());
    // Base declared priority 5: between 10 and 0.
    EXPECT_EQ(log(), (std::vector<std::string>{"p:20", "p:10", "d:derived", "p:0"}));
}

TEST_F(BusTest, FiltersAndEnvelopes) {
    auto f = make<Filtered>("f");
    auto e = make<Envelope>("e");
    bus.subscribe(f);
    bus.subscribe(e);
    // 2 is even, so OddOnly refuses it for both odd and the envelope handler, and only the
    // unfiltered handler runs.
    bus.publish(make<Msg>(2));
    EXPECT_EQ(log(), std::vector<std::string>{"f:all"});
    g_log.clear();
    bus.publish(make<Msg>(3));
    auto got = log();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"e:env:msg", "f:all", "f:odd"}));
    // Other goes only to the envelope handler, whose filter refuses it: filtered.
    g_log.clear();
    auto dead = make<Dead>("d");
    bus.subscribe(dead);
    bus.publish(make<Other>());
    EXPECT_EQ(log(), std::vector<std::string>{"d:filtered"});
}

TEST_F(BusTest, ConditionsNeedAnEvaluator) {
    try {
        bus.subscribe(make<Conditional>("c"));
        FAIL() << "subscribe should fail";
    } catch (const ruv::RuntimeError& e) {
        // Wrapped by the manager, then by the subscription factory... down to the state error.
        std::exception_ptr cause = e.getCause();
        String innermost;
        // Each pass rethrows the current cause and steps one level down, until a StateError gives
        // its message or the chain ends and innermost stays empty. StateError is caught first,
        // since it is also a Throwable and the second clause would pass over it.
        while (cause) {
            try {
                std::rethrow_exception(cause);
            } catch (const ruv::StateError& s) {
                innermost = s.getMessage();
                cause = nullptr;
            } catch (const ruv::Throwable& t) {
                cause = t.getCause();
            }
        }
        EXPECT_EQ(innermost, String(u"A handler uses an EL filter but no EL implementation is available."));
    }
    bus.publish(make<Msg>());  // nothing of the class was registered
    EXPECT_TRUE(log().empty());
}

TEST_F(BusTest, HandlersChangeSubscriptionsAndPublish) {
    auto r = make<Reentrant>("r");
    auto a = make<AllMsg>("a");
    r->bus = &bus;
    r->toAdd = a;
    bus.subscribe(r);
    bus.publish(make<Msg>(1));
    // The publication's subscriptions were fixed before: "a" joined a class that had
    // none then, so it waits for the next one. The nested publish ran inside.
    EXPECT_EQ(log(), (std::vector<std::string>{"r:re"}));
    g_log.clear();
    // r unsubscribed itself during the first publish, so now only a, which joined then, receives
    // the message.
    bus.publish(make<Msg>(2));
    EXPECT_EQ(log(), std::vector<std::string>{"a:msg"});
    EXPECT_TRUE(errors.seen.empty());
}

TEST_F(BusTest, NestedPublishReachesOthers) {
    auto r = make<Reentrant>("r");
    // r2 has no bus, so it only logs; the changes all come from r.
    auto r2 = make<Reentrant>("r2");
    r->bus = &bus;
    r->toAdd = make<AllMsg>("late");
    bus.subscribe(r2);
    bus.subscribe(r);
    bus.publish(make<Msg>(1));
    // r runs first (latest subscribed), unsubscribes itself and publishes Other to r2;
    // r2 still gets the Msg.
    EXPECT_EQ(log(), (std::vector<std::string>{"r:re", "r2:other", "r2:re"}));
}

TEST_F(BusTest, RuntimeAndConfiguration) {
    EXPECT_TRUE(bus.getRuntime().contains(u"error.handlers"));
    EXPECT_TRUE(bus.getRuntime().contains(u"handler.async.executor"));
    try {
        bus.getRuntime().get(u"nope");
        FAIL();
    } catch (const MissingPropertyException& e) {
        EXPECT_EQ(e.getMessage(), String(u"The property nope is not available in this runtime"));
    }
    BusConfiguration c;
    auto first = feature::AsynchronousMessageDispatch::Default();
    auto second = feature::AsynchronousMessageDispatch::Default();
    second->setNumberOfMessageDispatchers(1);
    c.addFeature(first).addFeature(second);
    // The second feature of the same type replaces the first, and a type that was never added
    // gives null.
    EXPECT_EQ(c.getFeature<feature::AsynchronousMessageDispatch>(), second);
    EXPECT_EQ(c.getFeature<feature::SyncPubSub>(), nullptr);
    // The asynchronous feature alone isn't enough to build a bus.
    EXPECT_THROW(MessageBus{c}, ruv::StateError);
}

TEST_F(BusTest, AfterShutdownAsyncPublicationsNeverRun) {
    auto a = make<AllMsg>("a");
    bus.subscribe(a);
    bus.shutdown();
    auto p = bus.publishAsync(make<Msg>());
    EXPECT_TRUE(p->isScheduled());
    EXPECT_TRUE(bus.hasPendingMessages());
    // Gives a dispatcher thread that had survived the shutdown time to pick up the message; the
    // publication must still be only scheduled afterwards.
    ruv::Thread::sleepMillis(20);
    EXPECT_TRUE(p->isScheduled());
    EXPECT_TRUE(log().empty());
    bus.publish(make<Msg>());  // synchronous still works
    EXPECT_EQ(log(), std::vector<std::string>{"a:msg"});
}

}  // namespace

}  // namespace test_bus
