#pragma once
// The image rollover's pace: fed every timer tick with the seconds field of the clock, it calls
// for the next picture every N + 1 seconds (N = "Rollover time"; 0: every second).

class RolloverCounter {
public:
    explicit RolloverCounter(int period = 5) { SetPeriod(period); }

    // A negative period counts as 0.
    void SetPeriod(int seconds) { period_ = seconds < 0 ? 0 : seconds; }
    int Period() const { return period_; }
    // Starts counting afresh (a selection change, the next-image command).
    void Reset() { counter_ = 0; }
    int Counter() const { return counter_; }

    // One timer tick at `seconds` (the clock's seconds field, 0..59). True when the next picture
    // is due: the counter has reached the period at a change of the seconds.
    bool Tick(int seconds) {
        if (seconds == lastSeconds_)
            return false;
        lastSeconds_ = seconds;
        if (counter_ >= period_) {
            counter_ = 0;
            return true;
        }
        ++counter_;
        return false;
    }

private:
    int period_ = 5;
    int counter_ = 0;
    int lastSeconds_ = -1;
};
