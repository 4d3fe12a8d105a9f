// Headless platform: simulated clock, injected events.
