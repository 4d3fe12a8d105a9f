// Scene and frame helpers for tests.
