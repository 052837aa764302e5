/* The kinds of documents attached to records; the code is what a document row stores, the
   description what the type lists show. "MEMBER PHOTO" marks a member's recorded photo. */
CREATE TABLE DOCUMENT_TYPE (
  DOCUMENT_TYPE_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  CONSTRAINT PK_DOCUMENT_TYPE PRIMARY KEY (DOCUMENT_TYPE_CODE)
);
