/* The card numbers that a dues save gave to a member, one row per card number (upper case). A save
   that writes a new card number updates or inserts its row inside its own transaction before it checks
   that no other member holds the number, so that two workstations giving one card at the same time are
   taken one after the other: the second waits for the first and then finds the card taken. */
CREATE TABLE MEMBER_CARD_CLAIM (
  CARD_NUMBER VARCHAR(35) NOT NULL,
  MEMBER_TABLE_ID INTEGER,
  CONSTRAINT PK_MEMBER_CARD_CLAIM PRIMARY KEY (CARD_NUMBER)
);
