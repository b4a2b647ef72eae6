-- Logs "Begin <own object> <own sensor> <other object> <other sensor>", objects by their test.object number.
function Tester.onSensorCollisionBegin ( nOwnSensor, hOther, nOtherSensor )
	local nSelf, nOther = 0, 0
	for i = 1, 4 do
		if object.isEqualTo ( ai.getLinkedObject ( ), test.object ( i ) ) then nSelf = i end
		if object.isEqualTo ( hOther, test.object ( i ) ) then nOther = i end
	end
	log.message ( "Begin " .. nSelf .. " " .. nOwnSensor .. " " .. nOther .. " " .. nOtherSensor )
end
