/* Raised by the pay-rate procedures when the change type is empty or unknown. */
CREATE EXCEPTION E_PAY_RATE_CHANGE_TYPE 'Pay rate change type must be FLAT_AMOUNT, FLAT_INCREASE or PERCENTAGE';
