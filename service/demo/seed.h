#pragma once

struct Service;

namespace demo {
// Fills an empty service with the demo accounts, courses, tests, doubts and classes, and
// generates their pictures, PDFs and videos. On a folder that already holds the demo it only
// moves the demo's schedule to the present, so live things are live again.
void seed(Service& service);
} // namespace demo
