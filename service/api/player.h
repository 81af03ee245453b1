#pragma once

struct Service;
namespace httplib {
struct Request;
struct Response;
} // namespace httplib

// POST /youtubei/v1/player: the stream lookup of the client's YouTube resolver, answered for
// the demo's own video ids with the service's files, so lessons play without the internet.
void answerPlayer(Service& service, const httplib::Request& request, httplib::Response& response);
