/* The request numbers people see, when option UseRequestIDGenerator is on; at 0 until the first
   request seeds it from option LastRequestID. */
CREATE GENERATOR JOB_REQUEST_ID;
