/*
 * Plays child tweens and callbacks along one shared timeline. A handle takes a fresh tween out of
 * the tween system, and the sequence then owns it and keeps it in a list sorted by start time.
 * From then on render() drives the children itself, turning the sequence's time into each child's
 * local time. Handle calls on a dead sequence do nothing, so chains need no checks.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

void Sequence::add(double at, std::unique_ptr<Tween> tween) {
    // Must come before totalDuration() is read below, so the end time is worked out from a single
    // loop.
    if (tween->loops_ < 0) {
        Log::warning("tween sequence: an endless tween inside a sequence plays once");
        tween->loops_ = 1;
    }
    tween->inSequence_ = true;
    double end = at + tween->totalDuration();
    // upper_bound places a new entry after those with the same time, so entries at equal times
    // keep the order they were added in.
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), at,
                                [](double t, const Entry& e) { return t < e.at; });
    entries_.insert(pos, Entry{at, std::move(tween), {}});
    // Set for inserted tweens as well, so join() after insert(0.5, ...) starts at 0.5. Callbacks
    // and intervals leave it alone.
    lastAppendAt_ = at;
    extendTo(end);
}

void Sequence::addCallback(double at, std::function<void()> callback) {
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), at,
                                [](double t, const Entry& e) { return t < e.at; });
    entries_.insert(pos, Entry{at, nullptr, std::move(callback)});
    extendTo(at);
}

void Sequence::render(double cycleTime, int loop) {
    bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    bool freshCycle = loop != lastLoop_;
    if (freshCycle) {
        lastLoop_ = loop;
        // A new cycle starts from the end it plays from, so callbacks between there and the
        // current time are not missed.
        lastTime_ = backwards ? duration_ : 0;
    }
    double from = lastTime_;
    double to = cycleTime;
    lastTime_ = cycleTime;
    // Index loop: a callback may kill us (entries stay) but never adds entries while we play.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.callback) {
            // A callback fires when the play head passes its time, in either direction; the
            // start of a fresh cycle counts as passed.
            bool passed = to >= from ? (e.at > from || (freshCycle && e.at == from)) && e.at <= to
                                     : (e.at < from || (freshCycle && e.at == from)) && e.at >= to;
            if (!passed) continue;
            auto callback = e.callback;  // the entry may move if the sequence grows later
            callback();
            if (killed_) return;
            continue;
        }
        Tween& child = *e.tween;
        if (child.killed_) continue;
        if (!child.linkAlive()) {
            child.killed_ = true;
            continue;
        }
        // Time outside the child's span is held at its nearest end: a 0.5 s child at 1 gets 0.5
        // when the cycle is at 3, and 0 if play has moved back before 1.
        double local = std::clamp(cycleTime - e.at, 0.0, child.totalDuration());
        if (cycleTime < e.at && !child.started_) continue;  // not reached yet: leave its target alone
        child.goTo(local);
        if (killed_) return;
    }
}

// SequenceHandle ---------------------------------------------------------------------------

Sequence* SequenceHandle::sequence() const {
    Tween* t = ref_.get();
    // The cast is unchecked, so ref_ must refer to a Sequence.
    return t && !t->killed_ ? static_cast<Sequence*>(t) : nullptr;
}

std::unique_ptr<Tween> SequenceHandle::adopt(const TweenHandle& tween) const {
    Sequence* seq = sequence();
    Tween* t = tween.get();
    if (!seq || !t || t == seq) return nullptr;
    if (t->inSequence_ || t->started_ || t->killed_ || t->completed_) {
        Log::warning("tween sequence: only a fresh tween that is not in another sequence can be added");
        return nullptr;
    }
    // Ownership moves from the system to the caller here, so it happens only after the checks have
    // passed.
    return seq->system_->release(*t);
}

SequenceHandle SequenceHandle::append(TweenHandle tween) {
    // A non-null result from adopt() means the sequence is alive, so sequence() needs no check of
    // its own.
    if (auto owned = adopt(tween)) sequence()->add(sequence()->duration_, std::move(owned));
    return *this;
}

SequenceHandle SequenceHandle::join(TweenHandle tween) {
    if (auto owned = adopt(tween)) sequence()->add(sequence()->lastAppendAt_, std::move(owned));
    return *this;
}

SequenceHandle SequenceHandle::insert(float at, TweenHandle tween) {
    if (auto owned = adopt(tween)) sequence()->add(std::max(0.f, at), std::move(owned));
    return *this;
}

SequenceHandle SequenceHandle::appendInterval(float seconds) {
    // Adds no entry, only length; the next append() starts after the gap. Negative seconds count
    // as 0.
    if (Sequence* seq = sequence()) seq->extendTo(seq->duration_ + std::max(0.f, seconds));
    return *this;
}

SequenceHandle SequenceHandle::appendCallback(std::function<void()> callback) {
    if (Sequence* seq = sequence()) seq->addCallback(seq->duration_, std::move(callback));
    return *this;
}

SequenceHandle SequenceHandle::insertCallback(float at, std::function<void()> callback) {
    if (Sequence* seq = sequence()) seq->addCallback(std::max(0.f, at), std::move(callback));
    return *this;
}

double SequenceHandle::duration() const {
    Sequence* seq = sequence();
    return seq ? seq->duration_ : 0;
}

}  // namespace engine
