/* A code that people type and lists show. */
CREATE DOMAIN CODE_STRING AS VARCHAR(35);
